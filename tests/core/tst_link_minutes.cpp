// SPDX-License-Identifier: MIT
// How the monitor's samples fold into the minutes of the link history.
#include "link_minute.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace {

QDateTime at(const QString &time)
{
    return QDateTime::fromString(u"2026-03-14T"_s + time + u"Z"_s, Qt::ISODate);
}

LinkMinuteSample online(const QString &time, const QString &network, double signalDBm, std::optional<double> pingMS = 10)
{
    return {.capturedAt = at(time), .networkName = network, .signalDBm = signalDBm, .noiseDBm = -90,
            .snrDB = signalDBm + 90, .linkRateMbps = 400, .pingMS = pingMS, .qualityScore = 80,
            .bandLabel = u"5 GHz"_s, .channelLabel = u"36"_s};
}

LinkMinuteSample offline(const QString &time)
{
    return {.capturedAt = at(time), .isOffline = true};
}

LinkMinuteSample radioOff(const QString &time)
{
    return {.capturedAt = at(time), .isOffline = true, .isRadioOff = true};
}

MetricSpread spread(double minimum, double mean, double maximum)
{
    return {minimum, mean, maximum};
}

/** What a test expects of one finished minute; the fields it does not name are not checked. */
struct ExpectedMinute
{
    QString start;
    std::optional<QString> network;
    int sampleCount;
    MetricSpread signalDBm;
    MetricSpread pingMS;
    double offlineShare;
    double radioOffShare;
};

} // namespace

Q_DECLARE_METATYPE(QList<LinkMinuteSample>)
Q_DECLARE_METATYPE(QList<ExpectedMinute>)

class LinkMinutesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foldsSamplesIntoMinutes_data();
    void foldsSamplesIntoMinutes();
    void quietMinuteIsClosedWhenTimePassesIt();
    void minuteStartIsTheMinuteInUtc_data();
    void minuteStartIsTheMinuteInUtc();
};

void LinkMinutesTest::foldsSamplesIntoMinutes_data()
{
    QTest::addColumn<QList<LinkMinuteSample>>("samples");
    QTest::addColumn<QList<ExpectedMinute>>("expected");

    // The last sample of each row opens a minute of its own that stays open, so that the rows before
    // it are the finished ones; an open minute is checked by closing it at the end.
    QTest::addRow("one sample makes a minute whose spread is that sample")
        << QList{online(u"10:00:05"_s, u"Home"_s, -50)}
        << QList<ExpectedMinute>{{u"10:00:00"_s, u"Home"_s, 1, spread(-50, -50, -50), spread(10, 10, 10), 0, 0}};
    QTest::addRow("samples of one minute give minimum, mean and maximum")
        << QList{online(u"10:00:05"_s, u"Home"_s, -50, 8), online(u"10:00:20"_s, u"Home"_s, -60, 12),
                 online(u"10:00:59"_s, u"Home"_s, -55, 16)}
        << QList<ExpectedMinute>{{u"10:00:00"_s, u"Home"_s, 3, spread(-60, -55, -50), spread(8, 12, 16), 0, 0}};
    QTest::addRow("offline samples count in the share, not in the metrics")
        << QList{online(u"10:00:05"_s, u"Home"_s, -50), offline(u"10:00:20"_s), radioOff(u"10:00:35"_s),
                 online(u"10:00:50"_s, u"Home"_s, -60)}
        << QList<ExpectedMinute>{{u"10:00:00"_s, u"Home"_s, 4, spread(-60, -55, -50), spread(10, 10, 10), 0.5, 0.25}};
    QTest::addRow("a minute of offline samples only has no metrics and no network")
        << QList{offline(u"10:00:05"_s), offline(u"10:00:35"_s)}
        << QList<ExpectedMinute>{{u"10:00:00"_s, std::nullopt, 2, {}, {}, 1, 0}};
    QTest::addRow("a minute that starts offline takes the network that joins in it")
        << QList{offline(u"10:00:05"_s), online(u"10:00:35"_s, u"Home"_s, -50)}
        << QList<ExpectedMinute>{{u"10:00:00"_s, u"Home"_s, 2, spread(-50, -50, -50), spread(10, 10, 10), 0.5, 0}};
    QTest::addRow("samples without a latency leave the latency empty")
        << QList{online(u"10:00:05"_s, u"Home"_s, -50, std::nullopt)}
        << QList<ExpectedMinute>{{u"10:00:00"_s, u"Home"_s, 1, spread(-50, -50, -50), {}, 0, 0}};
    QTest::addRow("a network change in mid-minute gives one minute per network")
        << QList{online(u"10:00:05"_s, u"Home"_s, -50), online(u"10:00:20"_s, u"Home"_s, -52),
                 online(u"10:00:35"_s, u"Cafe"_s, -70), online(u"10:00:50"_s, u"Cafe"_s, -72)}
        << QList<ExpectedMinute>{{u"10:00:00"_s, u"Home"_s, 2, spread(-52, -51, -50), spread(10, 10, 10), 0, 0},
                                 {u"10:00:00"_s, u"Cafe"_s, 2, spread(-72, -71, -70), spread(10, 10, 10), 0, 0}};
    QTest::addRow("going offline after a network keeps the offline samples in its minute")
        << QList{online(u"10:00:05"_s, u"Home"_s, -50), offline(u"10:00:35"_s), online(u"10:00:50"_s, u"Cafe"_s, -70)}
        << QList<ExpectedMinute>{{u"10:00:00"_s, u"Home"_s, 2, spread(-50, -50, -50), spread(10, 10, 10), 0.5, 0},
                                 {u"10:00:00"_s, u"Cafe"_s, 1, spread(-70, -70, -70), spread(10, 10, 10), 0, 0}};
    QTest::addRow("a minute with no samples leaves no minute behind")
        << QList{online(u"10:00:05"_s, u"Home"_s, -50), online(u"10:02:05"_s, u"Home"_s, -60)}
        << QList<ExpectedMinute>{{u"10:00:00"_s, u"Home"_s, 1, spread(-50, -50, -50), spread(10, 10, 10), 0, 0},
                                 {u"10:02:00"_s, u"Home"_s, 1, spread(-60, -60, -60), spread(10, 10, 10), 0, 0}};
    QTest::addRow("the clock set back closes the minute and opens the earlier one")
        << QList{online(u"10:05:05"_s, u"Home"_s, -50), online(u"10:05:30"_s, u"Home"_s, -52),
                 online(u"09:58:10"_s, u"Home"_s, -60), online(u"09:58:40"_s, u"Home"_s, -62)}
        << QList<ExpectedMinute>{{u"10:05:00"_s, u"Home"_s, 2, spread(-52, -51, -50), spread(10, 10, 10), 0, 0},
                                 {u"09:58:00"_s, u"Home"_s, 2, spread(-62, -61, -60), spread(10, 10, 10), 0, 0}};
    QTest::addRow("a sample a little earlier within the same minute stays in it")
        << QList{online(u"10:00:40"_s, u"Home"_s, -50), online(u"10:00:30"_s, u"Home"_s, -60)}
        << QList<ExpectedMinute>{{u"10:00:00"_s, u"Home"_s, 2, spread(-60, -55, -50), spread(10, 10, 10), 0, 0}};
}

void LinkMinutesTest::foldsSamplesIntoMinutes()
{
    QFETCH(QList<LinkMinuteSample>, samples);
    QFETCH(QList<ExpectedMinute>, expected);

    std::optional<OpenLinkMinute> open;
    QList<LinkMinute> finished;
    for (const LinkMinuteSample &sample : samples)
        finished += foldLinkSample(open, sample);
    if (const auto last = closeLinkMinute(open))
        finished.append(*last);
    QVERIFY(!open);

    QCOMPARE(finished.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const LinkMinute &minute = finished.at(i);
        const ExpectedMinute &want = expected.at(i);
        QCOMPARE(minute.minuteStart, at(want.start));
        QCOMPARE(minute.networkName, want.network);
        QCOMPARE(minute.sampleCount, want.sampleCount);
        QCOMPARE(minute.signalDBm, want.signalDBm);
        QCOMPARE(minute.pingMS, want.pingMS);
        QCOMPARE(minute.offlineShare, want.offlineShare);
        QCOMPARE(minute.radioOffShare, want.radioOffShare);
        // Band and channel belong to samples with a link; a minute without one has none.
        QCOMPARE(minute.bandLabel.has_value(), want.signalDBm.mean.has_value());
    }
}

void LinkMinutesTest::quietMinuteIsClosedWhenTimePassesIt()
{
    std::optional<OpenLinkMinute> open;
    QVERIFY(foldLinkSample(open, online(u"10:00:05"_s, u"Home"_s, -50)).isEmpty());
    QVERIFY(!closeLinkMinuteBefore(open, at(u"10:00:59"_s)));
    QVERIFY(open);
    const auto closed = closeLinkMinuteBefore(open, at(u"10:01:00"_s));
    QVERIFY(closed);
    QCOMPARE(closed->minuteStart, at(u"10:00:00"_s));
    QVERIFY(!open);
}

void LinkMinutesTest::minuteStartIsTheMinuteInUtc_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QDateTime>("start");
    QTest::addRow("seconds and milliseconds drop") << at(u"10:00:59.999"_s) << at(u"10:00:00"_s);
    QTest::addRow("a local time gives the same UTC minute")
        << QDateTime(QDate(2026, 3, 14), QTime(11, 30, 15), QTimeZone(3600)) << at(u"10:30:00"_s);
    QTest::addRow("before 1970 the minute still starts earlier")
        << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 30), Qt::UTC)
        << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 0), Qt::UTC);
}

void LinkMinutesTest::minuteStartIsTheMinuteInUtc()
{
    QFETCH(QDateTime, time);
    QFETCH(QDateTime, start);
    QCOMPARE(minuteStartOf(time), start);
    QCOMPARE(minuteStartOf(time).timeSpec(), Qt::UTC);
}

QTEST_GUILESS_MAIN(LinkMinutesTest)
#include "tst_link_minutes.moc"
