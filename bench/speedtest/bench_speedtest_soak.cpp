// SPDX-License-Identifier: MIT
// Many short speed tests in one process: 500 (default; a count may be given)
// whole runs of the ndt7 engine against the loopback fixture server in its own
// process, every other one asking the loopback Locate endpoint for its server
// first, with short test lengths. Prints resident memory and open descriptors
// at the start, after warm-up and at the end, and how the runs ended.
#include "soak_footprint.h"

#include "fixture_tls.h"
#include "speed_test_run.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QProcess>

#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

/** Every bound of a run, short enough for hundreds of runs, long enough for real transfers. */
SpeedTestSettings shortRunSettings(const QUrl &locateHost)
{
    SpeedTestSettings settings;
    settings.locateHost = locateHost;
    settings.additionalCACertificates = {FixtureTLS::caCertificate()};
    settings.locateTimeout = 5000ms;
    settings.timing.handshakeTimeout = 5000ms;
    settings.timing.downloadSilence = 2000ms;
    settings.timing.downloadLimit = 3000ms;
    settings.timing.uploadDuration = 250ms;
    settings.timing.readerSilence = 500ms;
    settings.timing.readerGrace = 500ms;
    settings.timing.closeTimeout = 500ms;
    return settings;
}

/** The fixture server in its own process: its Locate URL and download URL. */
struct FixtureProcess
{
    QProcess process;
    QUrl locateHost;
    QString downloadURL;

    bool start()
    {
        process.start(QCoreApplication::applicationDirPath() + u"/bench_ndt7_fixture"_s,
                      {u"--duration-ms"_s, u"250"_s, u"--app-info"_s});
        while (process.peek(4096).count('\n') < 2) {
            if (!process.waitForReadyRead(10000))
                return false;
        }
        locateHost = QUrl(QString::fromUtf8(process.readLine()).trimmed());
        downloadURL = QString::fromUtf8(process.readLine()).trimmed();
        return true;
    }
    ~FixtureProcess()
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 500;
    const int warmUpRuns = qMax(1, runs / 10);

    FixtureProcess fixture;
    if (!fixture.start()) {
        std::fprintf(stderr, "the fixture server did not start\n");
        return 1;
    }
    QString uploadURL = fixture.downloadURL;
    uploadURL.replace(u"/download"_s, u"/upload"_s);
    const MLabServer server{u"mlab1-fixture0"_s, std::nullopt, {fixture.downloadURL, uploadURL}};
    const SpeedTestSettings settings = shortRunSettings(fixture.locateHost);
    QNetworkAccessManager network; // the process's shared instance, as the app's

    const ProcessFootprint start = ProcessFootprint::now();
    ProcessFootprint warm;
    int completed = 0;
    QString lastFailure;
    QElapsedTimer timer;
    timer.start();
    for (int run = 1; run <= runs; ++run) {
        // Every other run finds its server through Locate, as a run without a chosen server does.
        const std::optional<MLabServer> chosen = run % 2 ? std::optional(server) : std::nullopt;
        QCoro::Task<SpeedTestStatus> test = runSpeedTest(&network, settings, chosen, [](const SpeedTestProgress &) {});
        const SpeedTestStatus status = QCoro::waitFor(test);
        if (status.kind() == SpeedTestStatus::Kind::Completed)
            ++completed;
        else
            lastFailure = status.messageValue();
        if (run == warmUpRuns)
            warm = ProcessFootprint::now();
    }
    const ProcessFootprint end = ProcessFootprint::now();

    std::printf("speed-test soak: %d runs in %.1f s, %d completed%s%s\n", runs, double(timer.elapsed()) / 1000,
                completed, lastFailure.isEmpty() ? "" : "; last failure: ", qPrintable(lastFailure));
    return reportFootprints(start, warm, end) && completed == runs ? 0 : 1;
}
