// SPDX-License-Identifier: MIT
// How fast the ndt7 engine can download on this machine, what it costs, and whether the UI thread
// stays responsive meanwhile; beside the machine's single-connection TLS limit measured in the same run.
#include "fixture_tls.h"
#include "process_cpu.h"
#include "stall_meter.h"
#include "speed_test_run.h"
#include "tls_stream_baseline.h"

#include <QCoroTask>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/** The download's figure; a failed download counts as 0. */
double figureOf(const std::variant<double, SpeedTestError> &outcome)
{
    const double *mbps = std::get_if<double>(&outcome);
    return mbps ? *mbps : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const QString testData = QStringLiteral(PELORIN_SPEEDTEST_TESTDATA);
    const double seconds = 10;

    const TlsStreamFigures baseline = measureRawTlsStream(testData + u"/server.pem"_s, testData + u"/server-key.pem"_s,
                                                          testData + u"/ca.pem"_s, seconds);
    out << "raw OpenSSL TLS stream: " << baseline.gigabitsPerSecond << " Gbit/s, client CPU "
        << baseline.clientCPUSeconds << " s" << Qt::endl;

    // The server runs in its own process, as M-Lab's would.
    QProcess server;
    server.start(QCoreApplication::applicationDirPath() + u"/bench_ndt7_fixture"_s,
                 {u"--duration-ms"_s, QString::number(int(seconds * 1000))});
    if (!server.waitForReadyRead(5000)) {
        out << "the fixture server did not start" << Qt::endl;
        return 1;
    }
    while (!server.canReadLine() || server.peek(4096).count('\n') < 2)
        server.waitForReadyRead(1000);
    server.readLine(); // the Locate URL
    const QString url = QString::fromUtf8(server.readLine()).trimmed();

    SpeedTestSettings settings;
    settings.additionalCACertificates = {FixtureTLS::caCertificate()};
    StallMeter stalls;
    const double cpuStart = processCPUSeconds();
    const double mbps = figureOf(QCoro::waitFor(measureDownload(QUrl(url), settings, [](double) {})));
    const double cpu = processCPUSeconds() - cpuStart;
    server.terminate();
    if (!server.waitForFinished(3000))
        server.kill();

    out << "ndt7 engine download from the fixture server (Qt, its own process): " << mbps / 1000
        << " Gbit/s, client CPU " << cpu << " s" << Qt::endl;

    // The capacity figure: the same download from a server as lean as the raw stream.
    RawNdt7DownloadServer rawServer = startRawNdt7DownloadServer(testData + u"/server.pem"_s,
                                                                 testData + u"/server-key.pem"_s, seconds);
    StallMeter rawStalls;
    const double rawCPUStart = processCPUSeconds();
    const double rawMbps = figureOf(QCoro::waitFor(
        measureDownload(QUrl(u"wss://127.0.0.1:%1/ndt/v7/download"_s.arg(rawServer.port)), settings, [](double) {})));
    // The sender is a thread of this process; its share is not the client's.
    const double rawCPU = processCPUSeconds() - rawCPUStart - rawServer.cpuSeconds.get();
    const double gigabits = rawMbps / 1000;
    out << "ndt7 engine download from a raw OpenSSL ndt7 sender: " << gigabits << " Gbit/s, client CPU " << rawCPU
        << " s" << Qt::endl;
    out << "ratio engine / raw TLS: " << (baseline.gigabitsPerSecond > 0 ? gigabits / baseline.gigabitsPerSecond : 0)
        << " (goal >= 0.6)" << Qt::endl;
    out << "longest UI event-loop stall during the downloads: " << qMax(stalls.longestMS(), rawStalls.longestMS())
        << " ms (goal < 50)" << Qt::endl;
    return 0;
}
