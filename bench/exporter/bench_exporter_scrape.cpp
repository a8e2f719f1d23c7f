// SPDX-License-Identifier: MIT
// Scrape latency of the exporter's HTTP server under 50 concurrent loopback clients, against Python's
// http.server serving a file of the same bytes, with the same clients in the same run: first with one
// kept-alive connection per client, as Prometheus scrapes, then with a new connection per scrape.
//
// Usage: bench_exporter_scrape [scrapes per client (default 100)] [clients (default 50)]
#include "exporter_metrics.h"
#include "metrics_http_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

/** A laptop in a busy office: a link, 30 channels in the latest scan, a stored speed test. */
ExporterReadings busyReadings()
{
    ExporterReadings readings{.version = u"bench"_s};
    WiFiSample sample;
    sample.snapshot = WiFiSnapshot{.capturedAt = QDateTime::currentDateTimeUtc(), .interfaceName = u"wlan0"_s,
                                   .linkRateMbps = 866, .snr = 36, .signalDBm = -57, .noiseDBm = -93,
                                   .qualityScore = 88, .pingMS = 3.2};
    sample.data = WiFiSampleData{.hasAdapter = true, .isPoweredOn = true, .hasLink = true, .interfaceName = u"wlan0"_s,
                                 .channel = WiFiChannelRecord{36, WiFiBand::FiveGHz}, .phyMode = WiFiPHYMode::IEEE80211ax};
    readings.sample = sample;
    readings.sampleDurationSeconds = 0.004;
    ChannelScanReport scan{.scannedAt = QDateTime::currentDateTimeUtc()};
    for (int channel = 1; channel <= 13; ++channel)
        scan.scan.channels.append({WiFiBand::TwoPointFourGHz, channel, channel % 5 + 1, -40 - channel, -70});
    for (int channel = 36; channel <= 64; channel += 4)
        scan.scan.channels.append({WiFiBand::FiveGHz, channel, 2, -50, -72});
    for (int channel = 100; channel <= 136; channel += 4)
        scan.scan.channels.append({WiFiBand::FiveGHz, channel, 1, -75, -75});
    readings.scan = scan;
    readings.lastSpeedTest = SpeedTestSnapshot{.testedAt = QDateTime::currentDateTimeUtc(), .downloadMbps = 286.4,
                                               .uploadMbps = 41.7};
    readings.samplesTaken = 8640;
    return readings;
}

constexpr qint64 busy = -2;
constexpr qint64 noAnswer = -3;

/** One scrape on a connection of its own, as long as it took in microseconds; negative when it failed. */
qint64 scrapeOnce(quint16 port, const QByteArray &request, qsizetype expectedBytes)
{
    QElapsedTimer clock;
    clock.start();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return -1;
    socket.write(request);
    QByteArray data;
    while (socket.waitForReadyRead(5000)) {
        data += socket.readAll();
        const qsizetype headEnd = data.indexOf("\r\n\r\n");
        if (headEnd >= 0 && data.startsWith("HTTP/1.1 503"))
            return busy;
        if (headEnd >= 0 && data.size() - headEnd - 4 >= expectedBytes)
            return data.startsWith("HTTP/1.") && data.contains(" 200 ") ? clock.nsecsElapsed() / 1000 : -1;
    }
    return data.isEmpty() ? noAnswer : -1;
}

struct Figures
{
    qint64 p50 = 0;
    qint64 p99 = 0;
    qint64 slowest = 0;
    int failures = 0;
    int busyAnswers = 0;
    int unanswered = 0;
    double seconds = 0;
    int scrapes = 0;
};

/** `scrapes` scrapes over one kept-alive connection, as Prometheus scrapes a target; microseconds each. */
std::vector<qint64> scrapeKeptAlive(quint16 port, const QByteArray &request, qsizetype expectedBytes, int scrapes)
{
    std::vector<qint64> latencies;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return std::vector<qint64>(scrapes, noAnswer);
    QElapsedTimer clock;
    for (int i = 0; i < scrapes; ++i) {
        clock.start();
        socket.write(request);
        QByteArray data;
        qint64 latency = noAnswer;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000)) {
            data += socket.readAll();
            const qsizetype headEnd = data.indexOf("\r\n\r\n");
            if (headEnd >= 0 && data.size() - headEnd - 4 >= expectedBytes) {
                latency = data.startsWith("HTTP/1.1 200") ? clock.nsecsElapsed() / 1000 : -1;
                break;
            }
        }
        latencies.push_back(latency);
        if (latency < 0)
            break;
    }
    latencies.resize(scrapes, noAnswer);
    return latencies;
}

Figures runClients(quint16 port, const QByteArray &path, qsizetype expectedBytes, int clients, int scrapesPerClient,
                   bool isKeptAlive)
{
    const QByteArray request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        + (isKeptAlive ? QByteArray() : "Connection: close\r\n"_ba) + "\r\n";
    std::vector<std::vector<qint64>> latencies(clients);
    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([&, client] {
            if (isKeptAlive) {
                latencies[client] = scrapeKeptAlive(port, request, expectedBytes, scrapesPerClient);
                return;
            }
            for (int i = 0; i < scrapesPerClient; ++i)
                latencies[client].push_back(scrapeOnce(port, request, expectedBytes));
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    Figures figures;
    figures.seconds = double(wall.nsecsElapsed()) / 1e9;
    std::vector<qint64> all;
    for (const auto &list : latencies) {
        for (qint64 latency : list) {
            if (latency == busy)
                ++figures.busyAnswers;
            if (latency == noAnswer)
                ++figures.unanswered;
            if (latency < 0)
                ++figures.failures;
            else
                all.push_back(latency);
        }
    }
    figures.scrapes = int(all.size());
    if (all.empty())
        return figures;
    std::sort(all.begin(), all.end());
    figures.p50 = all[all.size() / 2];
    figures.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    figures.slowest = all.back();
    return figures;
}

void print(const char *what, const Figures &figures)
{
    std::printf("%-42s p50 %6.2f ms  p99 %7.2f ms  slowest %7.2f ms  %5.0f scrapes/s  failed %d (503: %d, no answer: %d)\n",
                what, double(figures.p50) / 1000, double(figures.p99) / 1000, double(figures.slowest) / 1000,
                figures.scrapes / figures.seconds, figures.failures, figures.busyAnswers, figures.unanswered);
}

QByteArray loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').mid(0, 3).join(' ') + '\n' : "?\n"_ba;
}

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int scrapesPerClient = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int clients = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;

    const QByteArray exposition = formatExporterMetrics(busyReadings(), {});
    MetricsHttpServer exporter;
    const auto listening = exporter.listen({QHostAddress(QHostAddress::LocalHost), 0});
    if (!std::holds_alternative<ListenAddress>(listening)) {
        std::fprintf(stderr, "the exporter's server could not listen\n");
        return 1;
    }
    exporter.setMetrics(exposition);
    const quint16 exporterPort = std::get<ListenAddress>(listening).port;

    // The baseline: the same bytes as a static file from Python's threading http.server.
    QTemporaryDir directory;
    QFile file(directory.filePath(u"metrics"_s));
    if (!file.open(QIODevice::WriteOnly) || file.write(exposition) != exposition.size())
        return 1;
    file.close();
    const quint16 pythonPort = freePort();
    QProcess python;
    python.setWorkingDirectory(directory.path());
    // Its request handler as `python3 -m http.server` runs it, on its threading server, with two changes
    // so that it meets the same clients on equal terms: HTTP/1.1 (kept-alive connections) and a listen
    // backlog of 128 instead of 5; and no log line per request.
    const QString pythonServer = uR"(
import functools, http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *arguments): pass
http.server.ThreadingHTTPServer.request_queue_size = 128
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), functools.partial(Handler, directory=sys.argv[2])).serve_forever()
)"_s;
    python.start(u"python3"_s, {u"-c"_s, pythonServer, QString::number(pythonPort), directory.path()});
    bool isPythonUp = false;
    for (int attempt = 0; attempt < 100 && !isPythonUp; ++attempt) {
        QThread::msleep(50);
        isPythonUp = scrapeOnce(pythonPort, "GET /metrics HTTP/1.0\r\n\r\n", exposition.size()) >= 0;
    }
    if (!isPythonUp) {
        std::fprintf(stderr, "python3 -m http.server did not answer\n");
        return 1;
    }

    std::printf("%d clients x %d scrapes each, %lld-byte exposition; load average %s", clients, scrapesPerClient,
                qint64(exposition.size()), loadAverage().constData());
    for (const bool isKeptAlive : {true, false}) {
        std::printf("\n%s\n", isKeptAlive ? "each client keeps one connection (as Prometheus does):"
                                          : "a new connection per scrape:");
        // Twice each, in turns, so a burst of load elsewhere on the machine does not fall on one side only.
        Figures exporterFigures[2];
        Figures pythonFigures[2];
        for (int round = 0; round < 2; ++round) {
            exporterFigures[round]
                = runClients(exporterPort, "/metrics", exposition.size(), clients, scrapesPerClient, isKeptAlive);
            print("  exporter /metrics (QHttpServer, own thread)", exporterFigures[round]);
            pythonFigures[round]
                = runClients(pythonPort, "/metrics", exposition.size(), clients, scrapesPerClient, isKeptAlive);
            print("  python3 http.server, the same bytes", pythonFigures[round]);
        }
        const auto average = [](const Figures (&figures)[2], qint64 Figures::*field) {
            return double(figures[0].*field + figures[1].*field) / 2;
        };
        std::printf("  ratio exporter / python: p50 %.2f, p99 %.2f\n",
                    average(exporterFigures, &Figures::p50) / average(pythonFigures, &Figures::p50),
                    average(exporterFigures, &Figures::p99) / average(pythonFigures, &Figures::p99));
    }
    std::printf("load average at the end %s", loadAverage().constData());
    python.terminate();
    python.waitForFinished(5000);
    return 0;
}
