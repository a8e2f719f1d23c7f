// SPDX-License-Identifier: MIT
// The link history's SQLite file: its schema and version, what goes in comes out, files that are not
// a history of ours are set aside, retention, clearing, and a full disk.
#include "link_history_database.h"
#include "link_history_paths.h"
#include "link_history_writer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// Exercises LinkHistoryDatabase directly, and through LinkHistoryWriter, on SQLite files in
// temporary directories; a test that needs a file makes its own directory, so no rows carry over
// between tests. minuteAt and emptyMinuteAt build a full and a bare row, and scalar looks at a
// file from outside through plain Qt SQL. Times are mostly offsets from this fixed UTC noon, so
// the expected lists can be worked out by hand. Checks made on a second connection come after the
// first has closed or after waitForWrites, except where reading beside an open writer is itself
// the point.
const QDateTime noon = QDateTime(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);

// The default signal gives the triple -58, -55, -53. The numbers are whole or end in binary
// fractions such as .5 and .25, which a double holds exactly, so a row read back can be compared
// without rounding.
LinkMinute minuteAt(const QDateTime &start, double signalDBm = -55)
{
    return LinkMinute{
        .minuteStart = start,
        .networkName = u"Home"_s,
        .sampleCount = 24,
        .signalDBm = {signalDBm - 3, signalDBm, signalDBm + 2},
        .noiseDBm = {-92, -91.5, -90},
        .snrDB = {33, 36.5, 38},
        .linkRateMbps = {433, 520.25, 866},
        .pingMS = {1.5, 3.25, 12},
        .meanQualityScore = 81.5,
        .offlineShare = 0.25,
        .radioOffShare = 0,
        .bandLabel = u"5 GHz"_s,
        .channelLabel = u"36"_s,
    };
}

/** A minute in which nothing was measured: every optional value empty. */
LinkMinute emptyMinuteAt(const QDateTime &start)
{
    // The name, the labels and the measurement triples stay at their defaults, which shows whether
    // an absent value comes back absent and not as 0. The sample count of 2 also tells this row
    // from minuteAt's 24; clearForgetsEveryMinute relies on that.
    return LinkMinute{.minuteStart = start, .sampleCount = 2, .offlineShare = 1, .radioOffShare = 1};
}

/** Runs one statement on a connection of its own, as another program would; its first value, if any. */
QVariant scalar(const QString &path, const QString &statement)
{
    // Stays invalid if the file does not open, the statement fails or it yields no row. A
    // statement such as CREATE TABLE still takes effect, although there is no first value to
    // return.
    QVariant value;
    {
        // The inner block ends the lives of the connection and the query before removeDatabase,
        // which Qt requires to be called with no object still using the connection. The value is
        // declared outside so that it outlives them.
        QSqlDatabase database = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"probe"_s);
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(statement) && query.next())
                value = query.value(0);
        }
    }
    QSqlDatabase::removeDatabase(u"probe"_s);
    return value;
}

QStringList setAsideFiles(const QString &directory)
{
    return QDir(directory).entryList({u"*.unreadable-*"_s}, QDir::Files);
}

} // namespace

// Qt Test runs these slots in the order they are declared. A slot with a partner ending in _data
// runs once for each row the partner adds, with a fresh temporary directory where it needs a file.
class LinkHistoryStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshFileGetsTheSchemaInWALMode_data();
    void freshFileGetsTheSchemaInWALMode();
    void minutesComeBackAsWritten();
    void queryPicksTimeAndNetwork();
    void unusableFileIsSetAside_data();
    void unusableFileIsSetAside();
    void retentionDaysFromThePreference_data();
    void retentionDaysFromThePreference();
    void writerDeletesOldMinutesOnceADay();
    void clearForgetsEveryMinute();
    void fullDiskLosesTheMinuteAndNothingElse();
};

void LinkHistoryStoreTest::freshFileGetsTheSchemaInWALMode_data()
{
    QTest::addColumn<bool>("isFilePresent");
    QTest::addRow("no file yet, nor its folder") << false;
    QTest::addRow("an empty file at schema version 0") << true;
}

void LinkHistoryStoreTest::freshFileGetsTheSchemaInWALMode()
{
    QFETCH(bool, isFilePresent);
    QTemporaryDir directory;
    // QTemporaryDir creates its own folder but not the pelorin folder inside it, so in the row
    // without a file openForWriting has to create the folder as well as the database.
    const QString path = directory.filePath(isFilePresent ? u"link-history.sqlite"_s : u"pelorin/link-history.sqlite"_s);
    if (isFilePresent) {
        // Opening for writing is enough to create a file of zero bytes. SQLite reads that as an
        // empty database with user_version 0.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    {
        const auto database = LinkHistoryDatabase::openForWriting(path);
        QVERIFY(database);
        QCOMPARE(database->userVersion(), LinkHistoryDatabase::schemaVersion);
        QCOMPARE(database->minuteCount(), 0);
    }
    // Both settings are kept in the file itself, so this new connection reports what the creating
    // one chose and not a default of its own.
    QCOMPARE(scalar(path, u"PRAGMA journal_mode"_s).toString(), u"wal"_s);
    QCOMPARE(scalar(path, u"PRAGMA auto_vacuum"_s).toInt(), 2); // incremental
    QVERIFY(setAsideFiles(directory.path()).isEmpty());
}

void LinkHistoryStoreTest::minutesComeBackAsWritten()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"link-history.sqlite"_s);
    // The empty row stands between two full ones, so a value left over from the row before would
    // show up in it. The last triple is -74.25, -71.25, -69.25.
    const QList<LinkMinute> written = {minuteAt(noon), emptyMinuteAt(noon.addSecs(60)), minuteAt(noon.addSecs(120), -71.25)};
    {
        const auto writer = LinkHistoryDatabase::openForWriting(path);
        QVERIFY(writer->append(written));
        // A reader beside the open writer, as `pelorin history` beside the app.
        const auto reader = LinkHistoryDatabase::openForReading(path);
        QVERIFY(reader);
        QCOMPARE(reader->minutes({}), written);
    }
    // Opening again keeps what is there.
    QCOMPARE(LinkHistoryDatabase::openForWriting(path)->minutes({}), written);
}

void LinkHistoryStoreTest::queryPicksTimeAndNetwork()
{
    QTemporaryDir directory;
    const auto database = LinkHistoryDatabase::openForWriting(directory.filePath(u"h.sqlite"_s));
    LinkMinute cafe = minuteAt(noon.addSecs(60));
    cafe.networkName = u"Cafe"_s;
    QVERIFY(database->append({minuteAt(noon.addSecs(-60)), minuteAt(noon), cafe, minuteAt(noon.addSecs(120))}));

    const auto starts = [&](const LinkMinuteQuery &query) {
        QList<QDateTime> result;
        for (const LinkMinute &minute : database->minutes(query))
            result.append(minute.minuteStart);
        return result;
    };
    // The range includes its start and excludes its end: the minute at noon is kept, the one at
    // noon plus 120 seconds is not.
    QCOMPARE(starts({.since = noon, .until = noon.addSecs(120)}), (QList{noon, noon.addSecs(60)}));
    // Without an end the range stays open, so the minute at 120 seconds is back, while the name
    // drops the Cafe minute at 60.
    QCOMPARE(starts({.since = noon, .networkName = u"Home"_s}), (QList{noon, noon.addSecs(120)}));
    QCOMPARE(starts({.networkName = u"Elsewhere"_s}), QList<QDateTime>());
}

void LinkHistoryStoreTest::unusableFileIsSetAside_data()
{
    // A row spoils the file in one of three ways: raw bytes to write, a statement for SQLite to
    // run on a new file, or the marker "cut", which the test compares against and does not write.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("statement");

    QTest::addRow("a text file") << QByteArray("not a database\n").repeated(300) << QString();
    QTest::addRow("a newer schema version") << QByteArray() << u"PRAGMA user_version = 99"_s;
    // The version stays 0, as in an empty file, so the version alone cannot tell this file from a
    // fresh one; the foreign table has to.
    QTest::addRow("another program's tables at version 0") << QByteArray() << u"CREATE TABLE notes (text TEXT)"_s;
    QTest::addRow("a database cut short") << QByteArray("cut") << QString();
}

void LinkHistoryStoreTest::unusableFileIsSetAside()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, statement);
    QTemporaryDir directory;
    const QString path = directory.filePath(u"link-history.sqlite"_s);
    if (contents == "cut") {
        // A real history with rows, its second half gone.
        {
            const auto database = LinkHistoryDatabase::openForWriting(path);
            QList<LinkMinute> day;
            for (int minute = 0; minute < 1440; ++minute)
                day.append(minuteAt(noon.addSecs(minute * 60)));
            // A whole day of 1440 rows makes the file long enough that halving it removes stored
            // rows.
            QVERIFY(database->append(day));
        }
        // A journal left beside the file could give SQLite back the pages about to be cut off. If
        // closing already removed it, this call fails harmlessly.
        QFile::remove(path + u"-wal"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The first half keeps the SQLite header, so the file still looks like a database at its
        // start, unlike the text file.
        QVERIFY(file.resize(file.size() / 2));
    } else if (!contents.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    } else {
        // Neither statement returns a row, so there is no result to check; that the file now
        // exists shows that SQLite wrote it.
        scalar(path, statement);
        QVERIFY(QFile::exists(path));
    }

    // Must come before the open that logs the warning. Qt Test fails the test if no message
    // matches, so this also demands that the warning appears, with a reason in the parentheses and
    // a UTC stamp like 20260314T120000Z.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^The link history .* could not be used \\(.+\\); it was set "
                                                          "aside as .*\\.unreadable-\\d{8}T\\d{6}Z and a fresh one started$"_s));
    const auto database = LinkHistoryDatabase::openForWriting(path);
    QVERIFY(database);
    QCOMPARE(database->userVersion(), LinkHistoryDatabase::schemaVersion);
    QCOMPARE(database->minuteCount(), 0);
    QVERIFY(database->append({minuteAt(noon)}));
    QCOMPARE(setAsideFiles(directory.path()).size(), 1);
}

void LinkHistoryStoreTest::retentionDaysFromThePreference_data()
{
    QTest::addColumn<std::optional<double>>("stored");
    QTest::addColumn<int>("days");
    QTest::addRow("absent: 30 days") << std::optional<double>() << 30;
    QTest::addRow("a week") << std::optional<double>(7) << 7;
    QTest::addRow("below one: one") << std::optional<double>(0) << 1;
    QTest::addRow("above a year: a year") << std::optional<double>(10000) << 365;
    // NaN compares false with both limits, so clamping alone would let it through to the
    // conversion to int. It counts as absent, while 0 and 10000 are moved to the nearest limit.
    QTest::addRow("not a number: 30 days") << std::optional<double>(qQNaN()) << 30;
}

void LinkHistoryStoreTest::retentionDaysFromThePreference()
{
    QFETCH(std::optional<double>, stored);
    QFETCH(int, days);
    QCOMPARE(LinkHistoryPaths::retentionDays(stored), days);
}

void LinkHistoryStoreTest::writerDeletesOldMinutesOnceADay()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"link-history.sqlite"_s);
    const QDateTime thirtyDaysAgo = noon.addDays(-30);
    // The four minutes are 40 days old, 30 days and a minute, 30 days less half an hour, and one
    // day. The first two are past the limit at noon.
    QVERIFY(LinkHistoryDatabase::openForWriting(path)->append({
        minuteAt(thirtyDaysAgo.addDays(-10)), minuteAt(thirtyDaysAgo.addSecs(-60)),
        minuteAt(thirtyDaysAgo.addSecs(30 * 60)), minuteAt(noon.addDays(-1))}));

    QDateTime now = noon;
    // The clock reads `now` by reference, so assigning to `now` moves the writer's time. `now` is
    // declared first and therefore outlives the writer.
    LinkHistoryWriter writer(path, 30, [&now] { return now; });
    const auto starts = [&] {
        // Appends may still be pending when they return, so the file is read after they have
        // landed, and before the test moves the clock on.
        writer.waitForWrites();
        QList<QDateTime> result;
        for (const LinkMinute &minute : LinkHistoryDatabase::openForReading(path)->minutes({}))
            result.append(minute.minuteStart);
        return result;
    };
    // Opening prunes what is older than 30 days.
    QCOMPARE(starts(), (QList{thirtyDaysAgo.addSecs(30 * 60), noon.addDays(-1)}));
    // An hour later the half-hour minute is past the 30 days too, but the next pruning is a day away.
    now = noon.addSecs(60 * 60);
    writer.append({minuteAt(now)});
    QCOMPARE(starts(), (QList{thirtyDaysAgo.addSecs(30 * 60), noon.addDays(-1), now}));
    // A day and a minute after the pruning at opening, this append sets off the next one. The
    // limit is now one minute past noon 29 days before the original noon, so the half-hour minute
    // goes and yesterday's stays.
    now = noon.addDays(1).addSecs(60);
    writer.append({minuteAt(now)});
    QCOMPARE(starts(), (QList{noon.addDays(-1), noon.addSecs(60 * 60), now}));
}

void LinkHistoryStoreTest::clearForgetsEveryMinute()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"link-history.sqlite"_s);
    LinkHistoryWriter writer(path, 30);
    // The test hands this writer no clock, so the rows carry the current time; the fixed noon
    // would sooner or later be older than the 30 days kept.
    writer.append({minuteAt(QDateTime::currentDateTimeUtc())});
    writer.clear();
    // Nothing waits between the three calls, so the result also shows that they take effect in the
    // order they were made.
    writer.append({emptyMinuteAt(QDateTime::currentDateTimeUtc())});
    writer.waitForWrites();
    const auto minutes = LinkHistoryDatabase::openForReading(path)->minutes({});
    QCOMPARE(minutes.size(), 1);
    QCOMPARE(minutes.first().sampleCount, 2);
    // The cleared minutes are gone from the journal too.
    QCOMPARE(QFileInfo(path + u"-wal"_s).size() < 64 * 1024, true);
}

void LinkHistoryStoreTest::fullDiskLosesTheMinuteAndNothingElse()
{
    // RLIMIT_FSIZE stands in for a full disk: every write to a file past the limit fails (EFBIG, with
    // SIGXFSZ ignored), which SQLite meets as it meets a disk without space.
    QTemporaryDir directory;
    const QString path = directory.filePath(u"link-history.sqlite"_s);
    const auto database = LinkHistoryDatabase::openForWriting(path);
    QVERIFY(database->append({minuteAt(noon), minuteAt(noon.addSecs(60))}));

    rlimit original{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &original), 0);
    // The default action of SIGXFSZ ends the process, which would stop the test before SQLite
    // could report the failed write.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit full = original;
    // Lowers the soft limit and leaves the hard one alone, because a process without privileges
    // may raise the soft limit again but not the hard one.
    full.rlim_cur = 1;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Lost 1 minutes of link history: "_s));
    // The result is checked after the limit and the handler are restored: a failing QVERIFY
    // returns at once and would leave the whole process unable to write files.
    const bool isWritten = database->append({minuteAt(noon.addSecs(120))});
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &original), 0);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(!isWritten);

    // Space again: the next minute lands, the earlier ones are all there, the file is sound.
    QVERIFY(database->append({minuteAt(noon.addSecs(180))}));
    QList<QDateTime> starts;
    for (const LinkMinute &minute : database->minutes({}))
        starts.append(minute.minuteStart);
    // The list jumps from 60 to 180 seconds: the minute that failed is dropped, not kept for a
    // later append.
    QCOMPARE(starts, (QList{noon, noon.addSecs(60), noon.addSecs(180)}));
    QVERIFY(database->passesIntegrityCheck());
}

QTEST_GUILESS_MAIN(LinkHistoryStoreTest)
#include "tst_link_history_store.moc"
