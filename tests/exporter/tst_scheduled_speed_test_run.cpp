// SPDX-License-Identifier: MIT
// One scheduled speed test end to end: `pelorin exporter --speedtest-every` (its shortest period lowered
// the way only tests may) against the loopback Locate and ndt7 fixtures; the result lands in the stored
// history beside the app's and is served as the last speed test, with the scheduled runs counted.
#include "exporter/http_fetch.h"
#include "fake_locate_server.h"
#include "fixture_tls.h"
#include "ndt7_fixture_server.h"

#include "settings_preferences_store.h"
#include "speed_test_records.h"
#include "timestamp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/** The value of an unlabelled sample in an exposition, or nothing. */
std::optional<double> servedValue(const QByteArray &body, const QByteArray &name)
{
    for (const QByteArray &line : body.split('\n')) {
        if (line.startsWith(name + ' '))
            return line.sliced(name.size() + 1).toDouble();
    }
    return std::nullopt;
}

/** The exporter's CPU seconds so far and its resident and peak resident memory in MB, from /proc. */
struct Footprint
{
    double cpuSeconds = 0;
    double residentMB = 0;
    double peakResidentMB = 0;
};

QByteArray loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').mid(0, 3).join(' ') : QByteArray();
}

Footprint footprintOf(qint64 pid)
{
    Footprint footprint;
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // Fields 14 and 15 (user and system time) after the command name in parentheses.
        const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
        footprint.cpuSeconds = double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) / double(sysconf(_SC_CLK_TCK));
    }
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            const double kilobytes = line.simplified().split(' ').value(1).toDouble();
            if (line.startsWith("VmRSS:"))
                footprint.residentMB = kilobytes / 1024;
            else if (line.startsWith("VmHWM:"))
                footprint.peakResidentMB = kilobytes / 1024;
        }
    }
    return footprint;
}

} // namespace

class ScheduledSpeedTestRunTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aScheduledRunIsStoredAndServed();
};

void ScheduledSpeedTestRunTest::aScheduledRunIsStoredAndServed()
{
    // A download of M-Lab's ten seconds, so the bytes it moves tell what a test costs.
    Ndt7FixtureServer ndt7(Ndt7ServerOptions{.sendsAppInfo = false});
    FakeLocateServer locate;
    locate.setAnswer({.body = locateBody({{u"mlab1-lo0"_s, ndt7.downloadURL(), ndt7.uploadURL()}})});

    // The app ran a test before; the scheduled one goes after it.
    QTemporaryDir directory;
    const QString storePath = directory.filePath(u"pelorin.conf"_s);
    const SpeedTestSnapshot earlier{.testedAt = QDateTime::currentDateTimeUtc().addDays(-1), .downloadMbps = 50,
                                    .uploadMbps = 10, .serverName = u"Earlier"_s, .providerName = u"M-Lab"_s};
    {
        const auto store = SettingsPreferencesStore::atPath(storePath);
        store->setData(u"speedTestHistory"_s, *encodeSpeedTestHistory({earlier}));
        store->setData(u"lastSpeedTest"_s, *encodeSpeedTestSnapshot(earlier));
    }

    const double startedAt = double(QDateTime::currentMSecsSinceEpoch()) / 1000;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, directory.path());
    // The period is a minute here; a user's is an hour at least.
    environment.insert(u"PELORIN_TEST_SHORTEST_SPEEDTEST_PERIOD"_s, u"1s"_s);
    QProcess exporter;
    exporter.setProcessEnvironment(environment);
    exporter.start(QStringLiteral(PELORIN_EXECUTABLE),
                       {u"exporter"_s, u"--listen"_s, u"127.0.0.1:0"_s, u"--interval"_s, u"3600"_s, u"--store"_s,
                        storePath, u"--locate-url"_s, locate.hostURL().toString(), u"--ca-file"_s,
                        FixtureTLS::caCertificatePath(), u"--speedtest-every"_s, u"60s"_s});
    QByteArray log;
    const QRegularExpression serving(u"serving http://127\\.0\\.0\\.1:(\\d+)/metrics, a sample every 3600 s, "
                                     "a speed test every 60 s"_s);
    QRegularExpressionMatch match;
    QTRY_VERIFY_WITH_TIMEOUT((match = serving.match(QString::fromUtf8(log += exporter.readAllStandardError())))
                                 .hasMatch(),
                             20000);
    const quint16 port = quint16(match.captured(1).toUInt());
    HttpAnswer scrape = fetchPath(port, "/metrics");
    const Footprint before = footprintOf(exporter.processId());
    QElapsedTimer runTime;
    runTime.start();
    QCOMPARE(servedValue(scrape.body, "pelorin_speedtest_schedule_period_seconds"), std::optional(60.0));

    // The first run falls due within six seconds (a tenth of the period) and lasts some twenty. The
    // exporter samples only at its start here, so the result must be served as soon as the run ends.
    QTRY_VERIFY_WITH_TIMEOUT(
        servedValue((scrape = fetchPath(port, "/metrics")).body, "pelorin_speedtest_timestamp_seconds").value_or(0)
            > startedAt,
        60000);
    const Footprint after = footprintOf(exporter.processId());
    const double seconds = double(runTime.elapsed()) / 1000;
    qInfo("the exporter over its scheduled run: %.2f CPU s in %.1f s (%.1f %% of one core); resident %.1f MB "
          "before, %.1f MB at most, %.1f MB after; load average %s",
          after.cpuSeconds - before.cpuSeconds, seconds, 100 * (after.cpuSeconds - before.cpuSeconds) / seconds,
          before.residentMB, after.peakResidentMB, after.residentMB, loadAverage().constData());
    QCOMPARE(servedValue(scrape.body, "pelorin_speedtest_scheduled_runs_total"), std::optional(1.0));
    QCOMPARE(servedValue(scrape.body, "pelorin_speedtest_scheduled_failures_total"), std::optional(0.0));
    QCOMPARE(ndt7.acceptedCount(), 2);

    // Stored after the app's result, as the app stores its own, and served as the last one.
    const auto store = SettingsPreferencesStore::atPath(storePath);
    const auto history = decodeSpeedTestHistory(store->data(u"speedTestHistory"_s).value_or(QByteArray()));
    QVERIFY(history);
    QCOMPARE(history->size(), 2);
    QCOMPARE(history->first(), earlier);
    const SpeedTestSnapshot &scheduled = history->last();
    QCOMPARE(scheduled.serverName, u"Loopback, LO"_s);
    QCOMPARE(decodeSpeedTestSnapshot(store->data(u"lastSpeedTest"_s).value_or(QByteArray())), std::optional(scheduled));
    QCOMPARE(servedValue(scrape.body, "pelorin_speedtest_download_bytes_per_second"),
             std::optional(scheduled.downloadMbps * 1e6 / 8));
    QCOMPARE(servedValue(scrape.body, "pelorin_speedtest_upload_bytes_per_second"),
             std::optional(scheduled.uploadMbps * 1e6 / 8));
    // The server streams the download for its ten seconds; the client's figure tells what that moved.
    qInfo("one loopback test: %.0f Mbit/s down for 10 s (about %.0f MB), %.0f Mbit/s up, %.1f MB in %.1f s",
          scheduled.downloadMbps, scheduled.downloadMbps * 10 / 8, scheduled.uploadMbps,
          double(ndt7.uploadBytesReceived()) / 1e6, ndt7.uploadStreamSeconds());

    ::kill(pid_t(exporter.processId()), SIGTERM);
    QVERIFY(exporter.waitForFinished(10000));
    QCOMPARE(exporter.exitCode(), 0);
}

QTEST_GUILESS_MAIN(ScheduledSpeedTestRunTest)
#include "tst_scheduled_speed_test_run.moc"
