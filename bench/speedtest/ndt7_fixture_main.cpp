// SPDX-License-Identifier: MIT
// Serves the loopback Locate endpoint and ndt7 server on a chosen address, for hand-run benches and
// trying `pelorin speedtest` end to end. Prints the Locate URL and the download URL, one a line, then
// serves until killed.
#include "fake_locate_server.h"
#include "fixture_tls.h"
#include "ndt7_fixture_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <malloc.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

int main(int argc, char *argv[])
{
    // Its 16 MiB messages stay in the heap from the first test on; otherwise glibc
    // maps each one afresh until its own threshold has grown, and the first test
    // of a run is measured against a slower server than the later ones.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(u"Loopback M-Lab stand-ins: Locate and ndt7 over the test CA."_s);
    parser.addHelpOption();
    const QCommandLineOption addressOption(u"address"_s, u"Address to listen on (default 127.0.0.1)."_s, u"ip"_s,
                                           u"127.0.0.1"_s);
    const QCommandLineOption portOption(u"port"_s, u"ndt7 port (default: any)."_s, u"port"_s, u"0"_s);
    const QCommandLineOption durationOption(u"duration-ms"_s, u"Length of each test (default 10000)."_s, u"ms"_s,
                                            u"10000"_s);
    const QCommandLineOption appInfoOption(u"app-info"_s, u"Add AppInfo to the measurements (M-Lab's do not)."_s);
    const QCommandLineOption stallOption(u"stall-after-ms"_s,
                                         u"Go silent this long into each test and stay connected."_s, u"ms"_s);
    const QCommandLineOption stopReadingOption(u"stop-reading-after-ms"_s,
                                               u"Stop reading uploads this long into each one."_s, u"ms"_s);
    for (const auto &option : {addressOption, portOption, durationOption, appInfoOption, stallOption, stopReadingOption})
        parser.addOption(option);
    parser.process(application);

    Ndt7ServerOptions options;
    options.address = QHostAddress(parser.value(addressOption));
    options.port = quint16(parser.value(portOption).toUInt());
    options.testDuration = std::chrono::milliseconds(parser.value(durationOption).toInt());
    options.sendsAppInfo = parser.isSet(appInfoOption);
    for (const auto &[option, misbehaviour] : {std::pair{stallOption, Ndt7Misbehaviour::Stall},
                                              std::pair{stopReadingOption, Ndt7Misbehaviour::StopReading}}) {
        if (parser.isSet(option)) {
            options.misbehaviour = misbehaviour;
            options.stallAfter = std::chrono::milliseconds(parser.value(option).toInt());
        }
    }
    Ndt7FixtureServer ndt7(options);
    FakeLocateServer locate(true, nullptr, options.address);
    locate.setResponder([&](const LocateRequestRecord &) {
        return LocateAnswer{.body = locateBody({{u"mlab1-fixture0"_s, ndt7.downloadURL(), ndt7.uploadURL()}})};
    });
    QTextStream(stdout) << locate.hostURL().toString() << '\n' << ndt7.downloadURL() << Qt::endl;
    QTextStream(stderr) << "CA: " << FixtureTLS::caCertificatePath() << Qt::endl;
    return application.exec();
}
