// SPDX-License-Identifier: MIT
#include "channel_recommendations.h"

#include "timestamp.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The band must be a label that wifiBandFromLabel recognizes, because its result is dereferenced
// without a check. The strongest value doubles as the average.
WiFiChannelTraffic row(const QString &band, qint64 channel, qint64 count, qint64 strongest = -60)
{
    return {*wifiBandFromLabel(band), channel, count, strongest, strongest};
}

// The rows follow the order of the candidates, so an index into the result picks the candidate at
// the same index.
QList<WiFiChannelTraffic> everyFiveGHzCandidateWith(qint64 count)
{
    QList<WiFiChannelTraffic> rows;
    for (qint64 channel : recommendationCandidates(WiFiBand::FiveGHz))
        rows << row(u"5 GHz"_s, channel, count);
    return rows;
}

} // namespace

// The first pair of slots checks the pure choice made by recommendChannels for one band. The
// second checks applyChannelRecommendations, which writes the choices for 2.4 GHz and 5 GHz into a
// profile along with the scan time and has to leave the rest of the profile alone.
class ChannelRecommendationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recommendsLeastLoadedCandidates_data();
    void recommendsLeastLoadedCandidates();
    void savesBothBandsAndKeepsOthers_data();
    void savesBothBandsAndKeepsOthers();
};

void ChannelRecommendationsTest::recommendsLeastLoadedCandidates_data()
{
    QTest::addColumn<QList<WiFiChannelTraffic>>("rows");
    QTest::addColumn<WiFiBand>("band");
    QTest::addColumn<QList<qint64>>("expected");

    const QString g24 = u"2.4 GHz"_s;
    const QString g5 = u"5 GHz"_s;

    // The loads are 3, 1 and 1. The lowest is 1, and both channels that have it are returned in
    // candidate order.
    QTest::addRow("2.4: 1 busy, 6 and 11 light")
        << QList{row(g24, 1, 3), row(g24, 6, 1), row(g24, 11, 1)} << WiFiBand::TwoPointFourGHz
        << QList<qint64>{6, 11};
    // At most two channels are returned, so the third of the tied channels is dropped.
    QTest::addRow("2.4: three tied, the first two kept")
        << QList{row(g24, 1, 2), row(g24, 6, 2), row(g24, 11, 2)} << WiFiBand::TwoPointFourGHz
        << QList<qint64>{1, 6};
    // Load is counted on the exact channel number. Channels 3 and 9 are not spread over their
    // neighbours, so 1, 6 and 11 all stay at 0.
    QTest::addRow("2.4: only non-candidate channels add no load")
        << QList{row(g24, 3, 5), row(g24, 9, 4)} << WiFiBand::TwoPointFourGHz << QList<qint64>{1, 6};
    QTest::addRow("2.4: no rows at all") << QList<WiFiChannelTraffic>{} << WiFiBand::TwoPointFourGHz
                                         << QList<qint64>{1, 6};
    // Channel 11 has no row and so counts as 0. The next best channel is not added to make up a
    // pair.
    QTest::addRow("2.4: a single least loaded channel stands alone")
        << QList{row(g24, 1, 1), row(g24, 6, 2)} << WiFiBand::TwoPointFourGHz << QList<qint64>{11};
    // Channels 1 and 6 tie on one network each although their signals are 70 dB apart, and the
    // faint channel 11 loses because it holds two.
    QTest::addRow("2.4: signal strength plays no part")
        << QList{row(g24, 1, 1, -90), row(g24, 6, 1, -20), row(g24, 11, 2, -95)} << WiFiBand::TwoPointFourGHz
        << QList<qint64>{1, 6};
    // Counting the foreign rows would put 9 on channels 1 and 6 and leave 11 as the answer.
    QTest::addRow("2.4: rows of other bands on the same numbers add no load")
        << QList{row(g5, 1, 9), row(u"6 GHz"_s, 6, 9), row(g24, 11, 1)} << WiFiBand::TwoPointFourGHz
        << QList<qint64>{1, 6};
    // Four candidates tie at 0 and the first two of them are kept.
    QTest::addRow("5: lower four busy, the upper four empty")
        << QList{row(g5, 36, 1), row(g5, 40, 1), row(g5, 44, 1), row(g5, 48, 1)} << WiFiBand::FiveGHz
        << QList<qint64>{149, 153};
    QList<WiFiChannelTraffic> all = everyFiveGHzCandidateWith(2);
    // Index 6 is channel 157, because 36, 40, 44, 48, 149 and 153 take the places before it. A
    // change to the candidate list or its order has to be followed here.
    all[6].networkCount = 1;
    QTest::addRow("5: 157 alone is the lightest") << all << WiFiBand::FiveGHz << QList<qint64>{157};
    QTest::addRow("5: no rows at all") << QList<WiFiChannelTraffic>{} << WiFiBand::FiveGHz
                                       << QList<qint64>{36, 40};
    // Rows are given for this band, so the empty answer comes from the band and not from missing
    // data.
    QTest::addRow("6 GHz never gets a recommendation")
        << QList{row(u"6 GHz"_s, 5, 1), row(u"6 GHz"_s, 37, 3)} << WiFiBand::SixGHz << QList<qint64>{};
    QTest::addRow("the generic band never gets one") << QList<WiFiChannelTraffic>{} << WiFiBand::WiFi
                                                     << QList<qint64>{};
    QTest::addRow("the unknown band never gets one") << QList{row(u"--"_s, 1, 1)} << WiFiBand::Unknown
                                                     << QList<qint64>{};
}

void ChannelRecommendationsTest::recommendsLeastLoadedCandidates()
{
    QFETCH(QList<WiFiChannelTraffic>, rows);
    QFETCH(WiFiBand, band);
    QFETCH(QList<qint64>, expected);

    QCOMPARE(recommendChannels(rows, band), expected);
}

void ChannelRecommendationsTest::savesBothBandsAndKeepsOthers_data()
{
    QTest::addColumn<QList<WiFiChannelTraffic>>("rows");
    QTest::addColumn<QList<qint64>>("expected24");
    QTest::addColumn<QList<qint64>>("expected5");

    QTest::addRow("no rows save the no-traffic answer")
        << QList<WiFiChannelTraffic>{} << QList<qint64>{1, 6} << QList<qint64>{36, 40};
    // On 2.4 GHz the loads are 2, 1 and 0, which leaves 11 alone. On 5 GHz only 36 is taken, so
    // the next two candidates move up.
    QTest::addRow("busy channels move both answers")
        << QList{row(u"2.4 GHz"_s, 1, 2), row(u"2.4 GHz"_s, 6, 1), row(u"5 GHz"_s, 36, 1)}
        << QList<qint64>{11} << QList<qint64>{40, 44};
}

void ChannelRecommendationsTest::savesBothBandsAndKeepsOthers()
{
    QFETCH(QList<WiFiChannelTraffic>, rows);
    QFETCH(QList<qint64>, expected24);
    QFETCH(QList<qint64>, expected5);

    // The profile starts with times an hour before the scan, so a time that was not updated shows
    // up in the comparison.
    const QDateTime earlier = Timestamp::referenceDate().addDays(100);
    const QDateTime scannedAt = earlier.addSecs(3600);
    WiFiNetworkProfile profile;
    profile.identifier = {u"Home"_s, std::nullopt};
    profile.lastSeenAt = earlier;
    profile.recommendedChannels.scannedAt = earlier;
    // The first two lists are to be replaced. The 6 GHz list and the foreign key, whose list is
    // empty, must come through as they are.
    profile.recommendedChannels.channelsByBand = {
        {u"2.4 GHz"_s, {11}},
        {u"5 GHz"_s, {161}},
        {u"6 GHz"_s, {37}},
        {u"someone else's key"_s, {}},
    };
    profile.metricHistory = MetricHistory{{866, 780}, {35, 30}, {-60, -62}, {-95, -92}, {3.5, 4.0}};
    // The copy is taken before the call, because the profile is changed in place.
    const MetricHistory history = profile.metricHistory;

    applyChannelRecommendations(profile, scannedAt, rows);

    QCOMPARE(profile.lastSeenAt, std::optional(scannedAt));
    QCOMPARE(profile.recommendedChannels.scannedAt, std::optional(scannedAt));
    // The whole map is compared, so a dropped, added or emptied key fails as well as a wrong list.
    const QMap<QString, QList<qint64>> expected{
        {u"2.4 GHz"_s, expected24},
        {u"5 GHz"_s, expected5},
        {u"6 GHz"_s, {37}},
        {u"someone else's key"_s, {}},
    };
    QCOMPARE(profile.recommendedChannels.channelsByBand, expected);
    QCOMPARE(profile.identifier.ssid, u"Home"_s);
    QCOMPARE(profile.metricHistory, history);
}

// The test needs no GUI application object, and the moc output for the class above has to be
// included in this source file.
QTEST_GUILESS_MAIN(ChannelRecommendationsTest)
#include "tst_channel_recommendations.moc"
