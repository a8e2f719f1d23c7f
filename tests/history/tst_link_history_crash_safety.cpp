// SPDX-License-Identifier: MIT
// The link history survives its writer being killed at any moment: a writer
// process adding hours of minutes as fast as it can is killed with SIGKILL at
// random moments, 200 times, and each time the file opens, passes SQLite's
// integrity check and holds every hour written before the kill, whole.
#include "link_history_database.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

/** The last "writing N" or "wrote N" line of the writer. */
struct LastReport
{
    bool wasWriting = false;
    qint64 hours = 0;
};

LastReport lastReport(const QByteArray &output)
{
    LastReport report;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() >= 2 && (words[0] == "writing" || words[0] == "wrote"))
            report = {words[0] == "writing", words[1].toLongLong()};
    }
    return report;
}

} // namespace

class LinkHistoryCrashSafetyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aKilledWriterLeavesAWholeFile();
};

void LinkHistoryCrashSafetyTest::aKilledWriterLeavesAWholeFile()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"link-history.sqlite"_s);
    qint64 storedHours = 0;
    int killsDuringAWrite = 0;
    for (int run = 0; run < 200; ++run) {
        QProcess writer;
        writer.start(QStringLiteral(PELORIN_LINK_HISTORY_WRITER), {path});
        // The first write's time, which grows with the machine's load, sets the window the kill
        // lands in, so that most kills hit a write.
        qint64 writeMicroseconds = -1;
        while (writeMicroseconds < 0) {
            QVERIFY2(writer.waitForReadyRead(30000), "the writer did not write");
            for (const QByteArray &line : writer.peek(1 << 20).split('\n')) {
                const QList<QByteArray> words = line.split(' ');
                if (words.size() == 3 && words[0] == "wrote")
                    writeMicroseconds = words[2].toLongLong();
            }
        }
        QThread::usleep(QRandomGenerator::global()->bounded(2 * writeMicroseconds + 1000));
        writer.kill();
        QVERIFY(writer.waitForFinished(30000));
        const LastReport report = lastReport(writer.readAllStandardOutput());

        const auto database = LinkHistoryDatabase::openForReading(path);
        QVERIFY2(database, qPrintable(u"run %1: the file does not open"_s.arg(run)));
        QVERIFY2(database->passesIntegrityCheck(), qPrintable(u"run %1: the integrity check fails"_s.arg(run)));
        const qint64 minutes = database->minuteCount();
        QVERIFY2(minutes % 60 == 0, qPrintable(u"run %1: a part of an hour, %2 minutes"_s.arg(run).arg(minutes)));
        const qint64 hours = minutes / 60;
        if (report.wasWriting) {
            ++killsDuringAWrite;
            QVERIFY2(hours == report.hours || hours == report.hours - 1,
                     qPrintable(u"run %1: %2 hours while writing hour %3"_s.arg(run).arg(hours).arg(report.hours)));
        } else {
            QCOMPARE(hours, report.hours);
        }
        QVERIFY(hours >= storedHours);
        storedHours = hours;
    }
    qInfo("%d of 200 kills landed during a write; %lld hours in the file", killsDuringAWrite, storedHours);
    QVERIFY(killsDuringAWrite >= 20);
}

QTEST_GUILESS_MAIN(LinkHistoryCrashSafetyTest)
#include "tst_link_history_crash_safety.moc"
