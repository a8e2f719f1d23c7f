// SPDX-License-Identifier: MIT
// `pelorin history` over a history written as the app writes it: the demo's monitor samples on a
// clock of the test's own, its minutes go through the link history writer to a file, and the command
// prints them as JSON and CSV, read back by parsing.
#include "command_run.h"

#include "demo_providers.h"
#include "history_since.h"
#include "link_history_writer.h"
#include "wifi_monitor.h"

#include <QFile>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A fixed start on a whole minute, so samples 2.5 s apart fill whole minutes: 60 / 2.5 gives 24 in
// each, the last of the 240 falling at 12:09:57.5. A start at 12:00:10 would spread them over
// eleven minutes and break the counts below.
const QDateTime start = QDateTime(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);

/** Ten minutes of the demo's link at the 2.5 s interval, kept in `path`. */
void writeDemoHistory(const QString &path)
{
    // One clock behind a shared pointer: the sample wrapper, the writer and the monitor read the
    // same value, so moving it once per cycle moves all three together.
    auto clock = std::make_shared<QDateTime>(start);
    WiFiMonitorProviders providers = demoProviders();
    // The demo samples on the wall clock; here they carry the test's clock instead.
    providers.sample = [sample = providers.sample, clock]() -> QCoro::Task<WiFiSnapshot> {
        QCoro::Task<WiFiSnapshot> sampling = sample();
        WiFiSnapshot snapshot = co_await sampling;
        // Stamped after the demo's own sampling has finished, replacing the time it set. The loop
        // below moves the clock only once the snapshot has arrived, so each sample gets its own
        // cycle's time.
        snapshot.capturedAt = *clock;
        co_return snapshot;
    };
    auto writer = std::make_shared<LinkHistoryWriter>(path, 30, [clock] { return *clock; });
    // The history providers have to be added before the monitor is built, since its options take
    // `providers` as it stands at that point.
    addLinkHistoryProviders(providers, writer);
    // With autoStart off, the loop below asks for the samples, one per cycle, and the in-memory
    // store keeps saved preferences out of the test.
    WiFiMonitor monitor(WiFiMonitorOptions{
        .preferencesStore = std::make_shared<InMemoryPreferencesStore>(),
        .autoStart = false,
        .providers = providers,
        .now = [clock] { return *clock; },
    });
    QSignalSpy samples(&monitor, &WiFiMonitor::snapshotChanged);
    // 240 cycles of 2.5 s make 600 s, which is ten minutes.
    for (int cycle = 0; cycle < 240; ++cycle) {
        // Counted before the refresh is requested, so a signal sent during the request itself
        // still counts as new.
        const qsizetype before = samples.size();
        monitor.requestRefresh();
        // Runs the event loop until the snapshot arrives. On a timeout the test is marked as
        // failed and this helper returns at once.
        QTRY_VERIFY(samples.size() > before);
        *clock = clock->addMSecs(2500);
    }
    // No sample follows the 240th, so the tenth minute is closed by hand. This comes before the
    // wait, which then covers that minute as well.
    monitor.closeLinkMinute();
    // The command reads the file next, so the writes have to be finished before this helper
    // returns.
    writer->waitForWrites();
}

// Splits on CRLF and then on commas, with no handling of quotes, so it suits only fields without
// commas. The empty piece after the last CRLF is dropped, while empty cells are kept and a row's
// size still equals its column count. Lines ended by a bare LF would stay one row and fail the
// counts.
QList<QStringList> csvRows(const QString &text)
{
    QList<QStringList> rows;
    for (const QString &line : text.split(u"\r\n"_s, Qt::SkipEmptyParts))
        rows.append(line.split(u','));
    return rows;
}

} // namespace

// The demo history is written once, in initTestCase, and the tests that use it only read it, so
// they don't depend on each other's order. The `--since` parser is tested by calling historySince
// directly, and the failure cases work on a path of their own.
class HistoryCommandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void jsonHasEveryMinuteOfTheDemo();
    void csvHasAHeaderAndOneLinePerMinute();
    void networkAndSinceSelectMinutes_data();
    void networkAndSinceSelectMinutes();
    void sinceReadsSpansAndTimes_data();
    void sinceReadsSpansAndTimes();
    void badUsageAndUnreadableFiles_data();
    void badUsageAndUnreadableFiles();

private:
    QTemporaryDir m_directory;
    QString m_path;
};

void HistoryCommandTest::initTestCase()
{
    m_path = m_directory.filePath(u"link-history.sqlite"_s);
    writeDemoHistory(m_path);
}

void HistoryCommandTest::jsonHasEveryMinuteOfTheDemo()
{
    // The explicit `--since` lies an hour before the first minute, so all ten are selected on
    // whatever day the test runs.
    const CommandRun run = runPelorin({u"history"_s, u"--store"_s, m_path, u"--since"_s, u"2026-03-14T11:00Z"_s, u"--json"_s});
    QCOMPARE(run.exitCode, 0);
    QJsonParseError error{};
    const QJsonObject document = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(document.value("version"_L1).toInt(), 1);
    QVERIFY(document.value("network"_L1).isNull());
    const QJsonArray minutes = document.value("minutes"_L1).toArray();
    QCOMPARE(minutes.size(), 10);
    // Minutes come oldest first and without gaps: index 3 has to start at 12:03:00.000.
    for (qsizetype i = 0; i < minutes.size(); ++i) {
        const QJsonObject minute = minutes.at(i).toObject();
        QCOMPARE(minute.value("start"_L1).toString(), start.addSecs(60 * i).toString(Qt::ISODateWithMs));
        QCOMPARE(minute.value("network"_L1).toString(), demoNetworkName());
        QCOMPARE(minute.value("samples"_L1).toInt(), 24);
        QCOMPARE(minute.value("offlineShare"_L1).toDouble(), 0.0);
        for (const auto *metric : {"signalDBm", "noiseDBm", "snrDB", "linkRateMbps", "pingMS"}) {
            const QJsonObject spread = minute.value(QLatin1StringView(metric)).toObject();
            QVERIFY2(spread.value("min"_L1).isDouble() && spread.value("max"_L1).isDouble(), metric);
            QVERIFY2(spread.value("min"_L1).toDouble() <= spread.value("mean"_L1).toDouble(), metric);
            QVERIFY2(spread.value("mean"_L1).toDouble() <= spread.value("max"_L1).toDouble(), metric);
        }
        QVERIFY(minute.value("signalDBm"_L1).toObject().value("mean"_L1).toDouble() < 0);
        QVERIFY(minute.value("qualityScore"_L1).isDouble());
        QVERIFY(!minute.value("band"_L1).toString().isEmpty());
    }
}

void HistoryCommandTest::csvHasAHeaderAndOneLinePerMinute()
{
    const CommandRun run = runPelorin({u"history"_s, u"--store"_s, m_path, u"--since"_s, u"2026-03-14T11:00Z"_s, u"--csv"_s});
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> rows = csvRows(run.out);
    // One header and ten minutes.
    QCOMPARE(rows.size(), 11);
    const QStringList header = rows.first();
    // Only the first four columns are held to a position. The ones checked below are found by
    // their header name.
    QCOMPARE(header.mid(0, 4), (QStringList{u"start"_s, u"network"_s, u"samples"_s, u"signal_dbm_min"_s}));
    for (const QStringList &row : rows.mid(1)) {
        QCOMPARE(row.size(), header.size());
        QVERIFY(QDateTime::fromString(row.at(0), Qt::ISODate).isValid());
        QCOMPARE(row.at(1), demoNetworkName());
        for (const auto *column : {"signal_dbm_mean", "link_rate_mbps_max", "latency_ms_min", "quality_score"}) {
            // An empty cell doesn't parse as a number, so it fails here.
            bool isNumber = false;
            row.at(header.indexOf(QLatin1StringView(column))).toDouble(&isNumber);
            QVERIFY2(isNumber, column);
        }
    }
}

void HistoryCommandTest::networkAndSinceSelectMinutes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("minutes");
    QTest::addRow("the demo's network") << QStringList{u"--network"_s, demoNetworkName()} << 10;
    // A network without minutes is no error: the command still exits with 0 and prints the header
    // alone.
    QTest::addRow("another network") << QStringList{u"--network"_s, u"Elsewhere"_s} << 0;
    // The bound is inclusive: 12:03 to 12:09 makes seven minutes.
    QTest::addRow("from the fourth minute") << QStringList{u"--since"_s, u"2026-03-14T12:03:00Z"_s} << 7;
}

void HistoryCommandTest::networkAndSinceSelectMinutes()
{
    QFETCH(QStringList, options);
    QFETCH(int, minutes);
    // Rows without a `--since` of their own get one before the history begins, so only the network
    // decides what they select.
    if (!options.contains(u"--since"_s))
        options += {u"--since"_s, u"2026-03-14T11:00Z"_s};
    const CommandRun run = runPelorin(QStringList{u"history"_s, u"--store"_s, m_path, u"--csv"_s} + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(csvRows(run.out).size(), 1 + minutes);
}

void HistoryCommandTest::sinceReadsSpansAndTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("since");
    // Has to stay equal to the time that sinceReadsSpansAndTimes passes in, because the spans
    // count back from it: 90m is 5400 s, giving 17:00.
    const QDateTime now = QDateTime(QDate(2026, 5, 4), QTime(18, 30), Qt::UTC);
    QTest::addRow("hours") << u"24h"_s << now.addDays(-1);
    QTest::addRow("days") << u"7d"_s << now.addDays(-7);
    QTest::addRow("minutes") << u"90m"_s << now.addSecs(-90 * 60);
    QTest::addRow("a time in UTC") << u"2026-05-01T06:00:00Z"_s << QDateTime(QDate(2026, 5, 1), QTime(6, 0), Qt::UTC);
    QTest::addRow("a time with an offset") << u"2026-05-01T08:00+02:00"_s << QDateTime(QDate(2026, 5, 1), QTime(6, 0), Qt::UTC);
    // An invalid QDateTime stands for text that is refused.
    QTest::addRow("a unit it does not know") << u"2w"_s << QDateTime();
    QTest::addRow("words") << u"yesterday"_s << QDateTime();
    QTest::addRow("a negative span") << u"-5h"_s << QDateTime();
}

void HistoryCommandTest::sinceReadsSpansAndTimes()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, since);
    const auto read = historySince(text, QDateTime(QDate(2026, 5, 4), QTime(18, 30), Qt::UTC));
    // A refusal becomes an invalid QDateTime, and Qt treats two invalid ones as equal, so one
    // comparison serves both kinds of row.
    QCOMPARE(read.value_or(QDateTime()), since);
}

void HistoryCommandTest::badUsageAndUnreadableFiles_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("fileContents");
    QTest::addColumn<int>("exitCode");
    QTest::addRow("--json with --csv") << QStringList{u"--json"_s, u"--csv"_s} << QByteArray() << 2;
    QTest::addRow("a --since it cannot read") << QStringList{u"--since"_s, u"soon"_s} << QByteArray() << 2;
    QTest::addRow("no file: no minutes") << QStringList{u"--json"_s} << QByteArray() << 0;
    // Empty contents mean that no file is made. This row writes 6 × 200 = 1200 bytes of plain
    // text.
    QTest::addRow("a file that is no history") << QStringList{u"--json"_s} << QByteArray("hello\n").repeated(200) << 1;
}

void HistoryCommandTest::badUsageAndUnreadableFiles()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArray, fileContents);
    QFETCH(int, exitCode);
    QTemporaryDir directory;
    const QString path = directory.filePath(u"h.sqlite"_s);
    if (!fileContents.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileContents);
        // Registered before the run, since it only covers later messages. Qt also fails the test
        // if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"link history"_s));
    }
    const CommandRun run = runPelorin(QStringList{u"history"_s, u"--store"_s, path} + options);
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0)
        QVERIFY(!run.err.isEmpty());
    else
        QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object().value("minutes"_L1).toArray().size(), 0);
    // Reading never creates or changes the file.
    QCOMPARE(QFile::exists(path), !fileContents.isEmpty());
}

QTEST_GUILESS_MAIN(HistoryCommandTest)
#include "tst_history_command.moc"
