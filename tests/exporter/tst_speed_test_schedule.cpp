// SPDX-License-Identifier: MIT
// When scheduled speed tests fall due, on a fake clock: the random delay and its bounds, no run at the
// start, a due time that finds a run still going, failures; and the periods --speedtest-every takes.
#include "speed_test_schedule.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Neither test waits in real time. dueTimes plays a script of steps against a SpeedTestSchedule,
// working out each "now" from nextDueAt() and comparing the log and the counters at the end;
// periods feeds one text at a time to parseSpeedTestPeriod.
class SpeedTestScheduleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dueTimes_data();
    void dueTimes();
    void periods_data();
    void periods();
};

void SpeedTestScheduleTest::dueTimes_data()
{
    // Steps: "due" calls the schedule at its next due time, "late N" N ms after it; "ok" and "fail"
    // end the running test. Each due time logs "start T" or "skip T", T in ms since the start.
    QTest::addColumn<qint64>("periodMS");
    // Stands in for the random source. It needs at least one entry, since the last one answers
    // every further draw.
    QTest::addColumn<QList<double>>("randomFractions");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expectedLog");
    // Counts every time the schedule was called, whether it started a run or skipped one.
    QTest::addColumn<quint64>("expectedDue");
    QTest::addColumn<quint64>("expectedFailures");

    const qint64 hour = 3'600'000;
    // An hour's longest delay is 360 000 ms: 1 ms + fraction × 359 999 ms, rounded down.
    QTest::addRow("the first run waits a random delay") << hour << QList<double>{0.5} << QStringList{u"due"_s}
                                                         << QStringList{u"start 180000"_s} << quint64(1) << quint64(0);
    QTest::addRow("a delay of nothing still never runs at the start")
        << hour << QList<double>{0.0} << QStringList{u"due"_s} << QStringList{u"start 1"_s} << quint64(1) << quint64(0);
    QTest::addRow("the longest delay is a tenth of the period")
        << hour << QList<double>{1.0} << QStringList{u"due"_s} << QStringList{u"start 360000"_s} << quint64(1)
        << quint64(0);
    QTest::addRow("six hours: up to 36 minutes") << 6 * hour << QList<double>{0.25} << QStringList{u"due"_s}
                                                 << QStringList{u"start 540000"_s} << quint64(1) << quint64(0);
    // The delay is added to a multiple of the period, not to the previous start, so delays do not
    // add up: 3 600 000 + 1, then 7 200 000 + 360 000. Counted from the first start, the second
    // would come at 3 780 001.
    QTest::addRow("one period apart, each with a delay of its own")
        << hour << QList<double>{0.5, 0.0, 1.0}
        << QStringList{u"due"_s, u"ok"_s, u"due"_s, u"ok"_s, u"due"_s, u"ok"_s}
        << QStringList{u"start 180000"_s, u"start 3600001"_s, u"start 7560000"_s} << quint64(3) << quint64(0);
    // The skip itself is the one failure; the run it found going still ends with "ok", and the due
    // time at 7 200 001 starts normally.
    QTest::addRow("a run still going at the next due time: skipped and counted")
        << hour << QList<double>{0.0} << QStringList{u"due"_s, u"due"_s, u"ok"_s, u"due"_s, u"ok"_s}
        << QStringList{u"start 1"_s, u"skip 3600001"_s, u"start 7200001"_s} << quint64(3) << quint64(1);
    QTest::addRow("a failed run is counted; the next starts as usual")
        << hour << QList<double>{0.0} << QStringList{u"due"_s, u"fail"_s, u"due"_s, u"ok"_s}
        << QStringList{u"start 1"_s, u"start 3600001"_s} << quint64(2) << quint64(1);
    // The call comes at 1 + 9 000 000 ms, when 1, 3 600 001 and 7 200 001 have all passed. They
    // count as one, and the next due time is back on the hourly grid at 10 800 001.
    QTest::addRow("a clock that stalled past due times counts one of them")
        << hour << QList<double>{0.0} << QStringList{u"late 9000000"_s, u"ok"_s, u"due"_s}
        << QStringList{u"start 9000001"_s, u"start 10800001"_s} << quint64(2) << quint64(0);
}

void SpeedTestScheduleTest::dueTimes()
{
    QFETCH(qint64, periodMS);
    QFETCH(QList<double>, randomFractions);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expectedLog);
    QFETCH(quint64, expectedDue);
    QFETCH(quint64, expectedFailures);

    // The fractions in turn; the last one over and over.
    qsizetype drawn = 0;
    // The schedule keeps a function that refers to locals, so drawn and randomFractions are
    // declared before it and outlive it.
    SpeedTestSchedule schedule(std::chrono::milliseconds(periodMS), [&] {
        return randomFractions.at(std::min(drawn++, randomFractions.size() - 1));
    });
    QVERIFY(schedule.nextDueAt() > 0ms);
    QStringList log;
    for (const QString &step : steps) {
        if (step == "ok"_L1 || step == "fail"_L1) {
            // A step that ends a run makes sense only after one that started it; this catches a
            // script in the wrong order.
            QVERIFY(schedule.isRunning());
            schedule.finish(step == "ok"_L1);
            continue;
        }
        // "due" has no second word, so section() gives an empty text, which converts to 0: the
        // call comes exactly on time.
        const auto now = schedule.nextDueAt() + std::chrono::milliseconds(step.section(u' ', 1).toLongLong());
        const auto action = schedule.fallDue(now);
        log.append(u"%1 %2"_s.arg(action == SpeedTestSchedule::Action::Start ? "start"_L1 : "skip"_L1).arg(now.count()));
        // Holds after a skip too, as a skip leaves the earlier run going.
        QVERIFY(schedule.isRunning());
        QVERIFY2(schedule.nextDueAt() > now, "the next due time lies ahead");
    }
    QCOMPARE(log, expectedLog);
    QCOMPARE(schedule.dueCount(), expectedDue);
    QCOMPARE(schedule.failureCount(), expectedFailures);
}

void SpeedTestScheduleTest::periods_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("shortestMS");
    QTest::addColumn<qint64>("expectedMS"); // -1: refused

    const qint64 hour = 3'600'000;
    QTest::addRow("hours") << u"6h"_s << hour << 6 * hour;
    // The LL makes the product a qint64, as the column is: QTest wants each value in exactly its
    // column's type.
    QTest::addRow("minutes") << u"90m"_s << hour << 90 * 60'000LL;
    QTest::addRow("hours and minutes") << u"1h30m"_s << hour << 90 * 60'000LL;
    QTest::addRow("seconds") << u"3600s"_s << hour << hour;
    QTest::addRow("a day") << u"1d"_s << hour << 24 * hour;
    QTest::addRow("a week, the longest") << u"7d"_s << hour << 7 * 24 * hour;
    // One second past the upper bound; the next row is one second short of the lower.
    QTest::addRow("longer than a week") << u"7d1s"_s << hour << -1LL;
    QTest::addRow("shorter than an hour") << u"59m59s"_s << hour << -1LL;
    QTest::addRow("no unit") << u"3600"_s << hour << -1LL;
    QTest::addRow("unit alone") << u"h"_s << hour << -1LL;
    QTest::addRow("fraction") << u"1.5h"_s << hour << -1LL;
    QTest::addRow("negative") << u"-6h"_s << hour << -1LL;
    QTest::addRow("capital unit") << u"6H"_s << hour << -1LL;
    QTest::addRow("space") << u"6h "_s << hour << -1LL;
    // A digit to Unicode, though not one of 0 to 9.
    QTest::addRow("digits of another script") << u"\u0666h"_s << hour << -1LL;
    // The number alone fits in 64 bits, but as milliseconds it would be about 8.6e21, past the
    // limit of about 9.2e18.
    QTest::addRow("huge number") << u"99999999999999d"_s << hour << -1LL;
    QTest::addRow("empty") << QString() << hour << -1LL;
    QTest::addRow("seconds, where the tests lower the bound") << u"3s"_s << 1000LL << 3000LL;
}

void SpeedTestScheduleTest::periods()
{
    QFETCH(QString, text);
    QFETCH(qint64, shortestMS);
    QFETCH(qint64, expectedMS);
    const auto period = parseSpeedTestPeriod(text, std::chrono::milliseconds(shortestMS));
    QCOMPARE(period ? period->count() : -1LL, expectedMS);
}

QTEST_GUILESS_MAIN(SpeedTestScheduleTest)
#include "tst_speed_test_schedule.moc"
