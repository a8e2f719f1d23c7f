// SPDX-License-Identifier: MIT
#include "channel_aggregation.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The band sits inside the channel record, so a network made here has both a band and a number,
// and rssiDBm stands outside it.
ScannedNetwork network(WiFiBand band, qint64 channel, qint64 rssiDBm)
{
    return {WiFiChannelRecord{channel, band}, rssiDBm};
}

// With no channel record the network loses its band along with its number, which leaves
// aggregation nothing to group it by.
ScannedNetwork withoutChannel(qint64 rssiDBm)
{
    return {std::nullopt, rssiDBm};
}

// The last four arguments share one type, so a swapped pair still compiles. The order is channel,
// count, strongest, average.
WiFiChannelTraffic row(WiFiBand band, qint64 channel, qint64 count, qint64 strongest, qint64 average)
{
    return {band, channel, count, strongest, average};
}

constexpr WiFiBand g24 = WiFiBand::TwoPointFourGHz;
constexpr WiFiBand g5 = WiFiBand::FiveGHz;
constexpr WiFiBand g6 = WiFiBand::SixGHz;
constexpr WiFiBand generic = WiFiBand::WiFi;

} // namespace

// Each test slot has a _data partner that fills a table, and Qt Test runs the slot once per row of
// that table. The first pair checks the numbers in the rows, the second their order, the third the
// band and label they carry. All of them go through aggregateChannelTraffic.
class ChannelAggregationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aggregatesPerBandAndChannel_data();
    void aggregatesPerBandAndChannel();
    void ordersRows_data();
    void ordersRows();
    void rowsCarryTheBandOfTheirChannel_data();
    void rowsCarryTheBandOfTheirChannel();
};

void ChannelAggregationTest::aggregatesPerBandAndChannel_data()
{
    QTest::addColumn<QList<ScannedNetwork>>("networks");
    QTest::addColumn<QList<WiFiChannelTraffic>>("expected");

    QTest::addRow("no networks, no rows") << QList<ScannedNetwork>{} << QList<WiFiChannelTraffic>{};
    QTest::addRow("one network is its own strongest and average")
        << QList{network(g5, 36, -61)} << QList{row(g5, 36, 1, -61, -61)};
    // The exact mean is -60.33, so rounding down would give -61. The strongest reading stands in
    // the middle, so neither taking the first nor taking the last finds it.
    QTest::addRow("three on 2.4/6: average -181/3 truncates to -60, strongest closest to zero")
        << QList{network(g24, 6, -70), network(g24, 6, -40), network(g24, 6, -71)}
        << QList{row(g24, 6, 3, -40, -60)};
    // The mean is -67.5. Rounding down and rounding halves away from zero both give -68, so this
    // row tells truncation apart from either.
    QTest::addRow("two on 5/36: -135/2 truncates toward zero to -67, not -68")
        << QList{network(g5, 36, -67), network(g5, 36, -68)} << QList{row(g5, 36, 2, -67, -67)};
    // Grouping by number alone would give one row of two networks with an average of -55.
    QTest::addRow("same channel number on two bands stays two rows")
        << QList{network(g24, 1, -50), network(g6, 1, -60)}
        << QList{row(g24, 1, 1, -50, -50), row(g6, 1, 1, -60, -60)};
    // The three skipped networks are stronger than the one kept, so strength does not earn a row.
    // Letting one in would lengthen the list or change the figures.
    QTest::addRow("networks without a channel or on channel 0 or below are skipped")
        << QList{withoutChannel(-30), network(g24, 0, -30), network(g5, -4, -30), network(g24, 11, -80)}
        << QList{row(g24, 11, 1, -80, -80)};
    QTest::addRow("only unusable networks: empty list")
        << QList{withoutChannel(-30), network(g5, 0, -40)} << QList<WiFiChannelTraffic>{};
    // The sum is 0, so the average is 0. Both readings have the same magnitude, so the strongest
    // has to be chosen by signed value.
    QTest::addRow("positive readings keep the larger as strongest")
        << QList{network(g24, 3, 5), network(g24, 3, -5)} << QList{row(g24, 3, 2, 5, 0)};
}

// Whole lists are compared, so an extra, missing or misplaced row fails as surely as a wrong
// number.
void ChannelAggregationTest::aggregatesPerBandAndChannel()
{
    QFETCH(QList<ScannedNetwork>, networks);
    QFETCH(QList<WiFiChannelTraffic>, expected);

    QCOMPARE(aggregateChannelTraffic(networks), expected);
}

void ChannelAggregationTest::ordersRows_data()
{
    QTest::addColumn<QList<ScannedNetwork>>("networks");
    QTest::addColumn<QStringList>("expectedIds");

    // Arrival is deliberately unlike the result: 5 GHz comes before 2.4 GHz, and inside the loop
    // channel 11 comes before channel 1.
    QList<ScannedNetwork> mixed{network(g5, 36, -50), network(g6, 5, -50)};
    for (int i = 0; i < 2; ++i)
        mixed << network(g24, 11, -50) << network(g24, 1, -50);
    // Four networks put channel 6 ahead of channels 1 and 11, which have two each and fall back on
    // the lower number.
    for (int i = 0; i < 4; ++i)
        mixed << network(g24, 6, -50);
    QTest::addRow("band first, then busier, then lower channel")
        << mixed << QStringList{u"2.4 GHz-6"_s, u"2.4 GHz-1"_s, u"2.4 GHz-11"_s, u"5 GHz-36"_s, u"6 GHz-5"_s};

    // Channel 7 has twice the networks and the better signal, yet it comes last, because the band
    // is compared before the count.
    QTest::addRow("the generic Wi-Fi band after every 6 GHz row, even a busier one")
        << QList{network(generic, 7, -40), network(generic, 7, -40), network(g6, 37, -70), network(g24, 2, -70)}
        << QStringList{u"2.4 GHz-2"_s, u"6 GHz-37"_s, u"Wi-Fi-7"_s};

    // The unknown and the generic network on channel 2 merge into one row of two, which puts it
    // first. Channels 3 and 9 hold one each and follow by number.
    QTest::addRow("a channel of no named band counts under Wi-Fi, then by count and channel")
        << QList{network(WiFiBand::Unknown, 3, -40), network(generic, 2, -40), network(WiFiBand::Unknown, 2, -40),
                 network(generic, 9, -40)}
        << QStringList{u"Wi-Fi-2"_s, u"Wi-Fi-3"_s, u"Wi-Fi-9"_s};

    // With equal counts the channel number decides, and it is compared as a number: as text, 153
    // and 161 would come before 36.
    QTest::addRow("the order does not depend on the order of arrival")
        << QList{network(g5, 161, -40), network(g5, 40, -40), network(g5, 153, -40), network(g5, 36, -40)}
        << QStringList{u"5 GHz-36"_s, u"5 GHz-40"_s, u"5 GHz-153"_s, u"5 GHz-161"_s};
}

void ChannelAggregationTest::ordersRows()
{
    QFETCH(QList<ScannedNetwork>, networks);
    QFETCH(QStringList, expectedIds);

    QStringList ids;
    for (const WiFiChannelTraffic &traffic : aggregateChannelTraffic(networks))
        ids << traffic.id();
    QCOMPARE(ids, expectedIds);
}

// One label serves two checks, the row's own band label and the front part of its id.
void ChannelAggregationTest::rowsCarryTheBandOfTheirChannel_data()
{
    QTest::addColumn<WiFiBand>("channelBand");
    QTest::addColumn<QString>("label");

    QTest::addRow("2.4 GHz") << g24 << u"2.4 GHz"_s;
    QTest::addRow("5 GHz") << g5 << u"5 GHz"_s;
    QTest::addRow("6 GHz") << g6 << u"6 GHz"_s;
    QTest::addRow("no band named is the generic band") << generic << u"Wi-Fi"_s;
    QTest::addRow("an unknown band is the generic band") << WiFiBand::Unknown << u"Wi-Fi"_s;
}

void ChannelAggregationTest::rowsCarryTheBandOfTheirChannel()
{
    QFETCH(WiFiBand, channelBand);
    QFETCH(QString, label);

    const QList<WiFiChannelTraffic> rows = aggregateChannelTraffic({network(channelBand, 6, -50)});
    // A failed QCOMPARE leaves the slot, so first() is not reached on an empty list.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().bandLabel(), label);
    QCOMPARE(rows.first().id(), label + u"-6"_s);
}

// The tests need no window system, so the guiless main is enough. The moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(ChannelAggregationTest)
#include "tst_channel_aggregation.moc"
