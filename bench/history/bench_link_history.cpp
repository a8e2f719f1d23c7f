// SPDX-License-Identifier: MIT
// The link history's costs: the file after 30 simulated days (bytes per day), reading 24 hours and
// 7 days for the chart, the CPU that folding samples and writing one minute a minute take, and the
// resident memory the open store adds while no chart is shown.
// bench_link_history [days, default 30]
#include "link_history_chart.h"
#include "link_history_database.h"
#include "link_history_reader.h"
#include "link_history_writer.h"
#include "soak_footprint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

/** A plausible minute: values that vary, so the file is not flattered by repeats. */
LinkMinute minuteAt(const QDateTime &start, qint64 index)
{
    const double signalDBm = -55 + 6 * std::sin(index / 240.0) + (index % 13) * 0.37;
    return LinkMinute{
        .minuteStart = start,
        .networkName = index % 1440 < 600 ? u"Home Network 5G"_s : u"Office-Guest"_s,
        .sampleCount = 24,
        .signalDBm = {signalDBm - 4, signalDBm, signalDBm + 3},
        .noiseDBm = {-93, -91.4 + (index % 5) * 0.1, -89},
        .snrDB = {signalDBm + 87, signalDBm + 91.4, signalDBm + 94},
        .linkRateMbps = {433, 600.5 + (index % 17), 866},
        .pingMS = {1.2, 3.4 + (index % 11) * 0.21, 14.8},
        .meanQualityScore = 80 + (index % 9) * 0.5,
        .offlineShare = index % 97 == 0 ? 0.125 : 0,
        .bandLabel = u"5 GHz"_s,
        .channelLabel = u"36"_s,
    };
}

/** Resident memory of the process's own (anonymous) pages, without mapped libraries, in MB. */
double anonymousResidentMB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

double threadCPUMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int days = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    QTemporaryDir directory;
    const QString path = directory.filePath(u"link-history.sqlite"_s);
    const QDateTime end = QDateTime(QDate(2026, 3, 31), QTime(0, 0), Qt::UTC);
    const QDateTime start = end.addDays(-days);

    // Resident memory the store adds: the SQLite driver loaded, the file open, an hour written.
    const ProcessFootprint before = ProcessFootprint::now();
    const double anonymousBeforeMB = anonymousResidentMB();
    {
        LinkHistoryWriter writer(directory.filePath(u"rss.sqlite"_s), 30);
        for (int minute = 0; minute < 60; ++minute)
            writer.append({minuteAt(start.addSecs(minute * 60), minute)});
        writer.waitForWrites();
        const ProcessFootprint open = ProcessFootprint::now();
        std::printf("resident memory: %.2f MB before the store, %.2f MB with it open and an hour written: +%.2f MB "
                    "(goal <= 1 MB); of it the process's own pages +%.2f MB, the rest the SQLite driver's mapped code\n",
                    before.residentMB, open.residentMB, open.residentMB - before.residentMB,
                    anonymousResidentMB() - anonymousBeforeMB);
    }

    // The days, written an hour per transaction (the app writes a minute per transaction: same rows, same pages).
    QElapsedTimer timer;
    timer.start();
    {
        const auto database = LinkHistoryDatabase::openForWriting(path);
        const qint64 minutes = qint64(days) * 1440;
        QList<LinkMinute> hour;
        for (qint64 index = 0; index < minutes; ++index) {
            hour.append(minuteAt(start.addSecs(index * 60), index));
            if (hour.size() == 60) {
                database->append(hour);
                hour.clear();
            }
        }
        database->append(hour);
    }
    // Closing the last connection folded the journal into the file, as at the end of a run.
    const qint64 fileBytes = QFileInfo(path).size();
    const qint64 walBytes = QFileInfo(path + u"-wal"_s).size();
    std::printf("%d days (%lld minutes) written in %.1f s: file %lld bytes, WAL %lld bytes; %.1f KB per day (goal <= 300 KB)\n",
                days, qlonglong(days) * 1440, timer.elapsed() / 1000.0, qlonglong(fileBytes), qlonglong(walBytes),
                double(fileBytes) / days / 1024);

    // Reading for the chart: open read-only, select the span, fold it into the chart's slots.
    for (const auto &[spanDays, buckets, goalMS] : {std::tuple{1, 144, 20.0}, std::tuple{7, 168, 60.0}}) {
        if (spanDays > days)
            continue;
        QList<double> readMS;
        QList<double> foldMS;
        for (int run = 0; run < 21; ++run) {
            timer.restart();
            const auto minutes = readLinkMinutes(path, {.since = end.addDays(-spanDays), .until = end});
            readMS.append(timer.nsecsElapsed() / 1e6);
            timer.restart();
            const LinkHistoryChart chart = linkHistoryChart(*minutes, LinkHistoryMetric::Signal, end.addDays(-spanDays),
                                                            end, buckets);
            foldMS.append(timer.nsecsElapsed() / 1e6);
            if (chart.buckets.size() != buckets)
                return 1;
        }
        std::printf("read %d day(s) for the chart: median %.2f ms, slowest %.2f ms; folding into %d slots %.2f ms "
                    "(goal <= %.0f ms)\n", spanDays, median(readMS), *std::max_element(readMS.cbegin(), readMS.cend()),
                    buckets, median(foldMS), goalMS);
    }

    // CPU of the app's part: 24 samples folded a minute (2.5 s interval) and one minute written.
    QList<double> writeCPUMS;
    {
        const auto database = LinkHistoryDatabase::openForWriting(path);
        for (int run = 0; run < 200; ++run) {
            const double cpuBefore = threadCPUMilliseconds();
            database->append({minuteAt(end.addSecs(run * 60), run)});
            writeCPUMS.append(threadCPUMilliseconds() - cpuBefore);
        }
    }
    std::optional<OpenLinkMinute> open;
    const int foldedSamples = 24 * 10000;
    const double foldBefore = threadCPUMilliseconds();
    int finished = 0;
    for (int sample = 0; sample < foldedSamples; ++sample) {
        const LinkMinuteSample value{.capturedAt = end.addMSecs(qint64(sample) * 2500), .networkName = u"Home"_s,
                                     .signalDBm = -50.0 - sample % 7, .pingMS = 3.0, .bandLabel = u"5 GHz"_s,
                                     .channelLabel = u"36"_s};
        finished += int(foldLinkSample(open, value).size());
    }
    const double foldPerMinuteMS = (threadCPUMilliseconds() - foldBefore) / (foldedSamples / 24.0);
    const double perMinuteMS = median(writeCPUMS) + foldPerMinuteMS;
    std::printf("CPU per minute: writing %.3f ms (median of 200), folding 24 samples %.4f ms; "
                "%.5f %% of one core (goal <= 0.01 %%) [%d minutes folded]\n",
                median(writeCPUMS), foldPerMinuteMS, perMinuteMS / 60000 * 100, finished);
    return 0;
}
