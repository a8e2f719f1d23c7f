// SPDX-License-Identifier: MIT
// Scrape latency of the exporter's HTTP server under 50 concurrent loopback clients, against Python's
// http.server serving a file of the same bytes, with the same clients in the same run.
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

/** One scrape on a connection of its own, as long as it took in microseconds; -1 when it failed. */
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
        if (headEnd >= 0 && data.size() - headEnd - 4 >= expectedBytes)
            return data.startsWith("HTTP/1.") && data.contains(" 200 ") ? clock.nsecsElapsed() / 1000 : -1;
    }
    return -1;
}

struct Figures
{
    qint64 p50 = 0;
    qint64 p99 = 0;
    qint64 slowest = 0;
    int failures = 0;
    double seconds = 0;
    int scrapes = 0;
};

Figures runClients(quint16 port, const QByteArray &path, qsizetype expectedBytes, int clients, int scrapesPerClient)
{
    const QByteArray request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    std::vector<std::vector<qint64>> latencies(clients);
    QElapsedTimer wall;
    wall.start();
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([&, client] {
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
    std::printf("%-42s p50 %6.2f ms  p99 %7.2f ms  slowest %7.2f ms  %5.0f scrapes/s  failed %d\n", what,
                double(figures.p50) / 1000, double(figures.p99) / 1000, double(figures.slowest) / 1000,
                figures.scrapes / figures.seconds, figures.failures);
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
    python.start(u"python3"_s, {u"-m"_s, u"http.server"_s, u"--bind"_s, u"127.0.0.1"_s, QString::number(pythonPort)});
    bool isPythonUp = false;
    for (int attempt = 0; attempt < 100 && !isPythonUp; ++attempt) {
        QThread::msleep(50);
        isPythonUp = scrapeOnce(pythonPort, "GET /metrics HTTP/1.0\r\n\r\n", exposition.size()) >= 0;
    }
    if (!isPythonUp) {
        std::fprintf(stderr, "python3 -m http.server did not answer\n");
        return 1;
    }

    std::printf("%d clients x %d scrapes each, a new connection per scrape, %lld-byte exposition\n", clients,
                scrapesPerClient, qint64(exposition.size()));
    // Twice each, in turns, so a burst of load elsewhere on the machine does not fall on one side only.
    Figures exporterFigures[2];
    Figures pythonFigures[2];
    for (int round = 0; round < 2; ++round) {
        exporterFigures[round] = runClients(exporterPort, "/metrics", exposition.size(), clients, scrapesPerClient);
        print(round == 0 ? "exporter /metrics (QHttpServer, own thread)" : "exporter /metrics, again",
              exporterFigures[round]);
        pythonFigures[round] = runClients(pythonPort, "/metrics", exposition.size(), clients, scrapesPerClient);
        print(round == 0 ? "python3 -m http.server, same bytes" : "python3 -m http.server, again", pythonFigures[round]);
    }
    const auto average = [](const Figures (&figures)[2], qint64 Figures::*field) {
        return double(figures[0].*field + figures[1].*field) / 2;
    };
    std::printf("ratio exporter / python: p50 %.2f, p99 %.2f\n",
                average(exporterFigures, &Figures::p50) / average(pythonFigures, &Figures::p50),
                average(exporterFigures, &Figures::p99) / average(pythonFigures, &Figures::p99));
    python.terminate();
    python.waitForFinished(5000);
    return 0;
}
