// SPDX-License-Identifier: MIT
// The Channel Traffic tab's rules: which bars, how tall, which colour, how the chart lays out.
#include "channel_traffic_view_rules.h"

#include <QTest>

using namespace Qt::StringLiterals;
namespace View = ChannelTrafficView;

namespace {

using Rows = QList<WiFiChannelTraffic>;
using Numbers = QList<qint64>;

// The signal figures have defaults because most rows here care about the count alone;
// `barDetail_data` passes its own.
WiFiChannelTraffic row(WiFiBand band, qint64 channel, qint64 count, qint64 strongest = -50, qint64 average = -60)
{
    return {band, channel, count, strongest, average};
}

// Reduces the bars to one number each, in their order, so a whole chart compares with a plain list
// and a mismatch names its position.
Numbers channelsOf(const Rows &bars)
{
    Numbers channels;
    for (const WiFiChannelTraffic &bar : bars)
        channels.append(bar.channel);
    return channels;
}

Numbers countsOf(const Rows &bars)
{
    Numbers counts;
    for (const WiFiChannelTraffic &bar : bars)
        counts.append(bar.networkCount);
    return counts;
}

} // namespace

// The rules are plain functions of their arguments, so the tests call them directly with numbers,
// without a model, a monitor or QML.
class ChannelTrafficViewRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayChannels_data()
    {
        QTest::addColumn<WiFiBand>("band");
        QTest::addColumn<Numbers>("channels");
        QTest::addRow("2.4 GHz: 1 to 11") << WiFiBand::TwoPointFourGHz << Numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        // The 25 are 8 channels from 36 to 64, 12 from 100 to 144 and 5 from 149 to 165. The step
        // is 4 within each group, but the list jumps between groups, so it cannot be made by
        // counting up.
        QTest::addRow("5 GHz: the 25 channels from 36 to 165")
            << WiFiBand::FiveGHz
            << Numbers{36, 40, 44, 48, 52, 56, 60, 64, 100, 104, 108, 112, 116,
                       120, 124, 128, 132, 136, 140, 144, 149, 153, 157, 161, 165};
        QTest::addRow("6 GHz: none") << WiFiBand::SixGHz << Numbers{};
        QTest::addRow("Wi-Fi: none") << WiFiBand::WiFi << Numbers{};
        QTest::addRow("unknown: none") << WiFiBand::Unknown << Numbers{};
    }
    void displayChannels()
    {
        QFETCH(WiFiBand, band);
        QFETCH(Numbers, channels);
        QCOMPARE(View::displayChannels(band), channels);
    }

    void barRows_data()
    {
        QTest::addColumn<WiFiBand>("band");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<Numbers>("counts");
        // The parentheses matter: `Numbers(11, 0)` is eleven zeros, whereas braces would make a
        // list of the two numbers 11 and 0.
        QTest::addRow("before the first scan: eleven empty bars")
            << WiFiBand::TwoPointFourGHz << Rows{} << Numbers(11, 0);
        // The scan gives channel 6 before channel 1, so the result proves that the order comes
        // from the band's channel list and not from the scan.
        QTest::addRow("scan rows land on their channel, in channel order")
            << WiFiBand::TwoPointFourGHz
            << Rows{row(WiFiBand::TwoPointFourGHz, 6, 2), row(WiFiBand::TwoPointFourGHz, 1, 4)}
            << Numbers{4, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0};
        // The 5 GHz row deliberately uses channel number 11, which 2.4 GHz also draws. Matching by
        // number alone would let its 5 networks into the last bar; the bar must show the 1 network
        // of its own band.
        QTest::addRow("channel 13 and other bands are left out")
            << WiFiBand::TwoPointFourGHz
            << Rows{row(WiFiBand::TwoPointFourGHz, 13, 3), row(WiFiBand::FiveGHz, 11, 5), row(WiFiBand::SixGHz, 5, 1),
                    row(WiFiBand::TwoPointFourGHz, 11, 1)}
            << Numbers{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        QTest::addRow("5 GHz: 36 first, 165 last, 2.4 GHz channel 1 not counted")
            << WiFiBand::FiveGHz
            << Rows{row(WiFiBand::FiveGHz, 165, 1), row(WiFiBand::FiveGHz, 36, 2), row(WiFiBand::TwoPointFourGHz, 1, 9)}
            << [] {
                   // Built in a lambda, as only the first and last of the 25 counts differ from
                   // zero.
                   Numbers counts(25, 0);
                   counts.first() = 2;
                   counts.last() = 1;
                   return counts;
               }();
        QTest::addRow("6 GHz draws nothing") << WiFiBand::SixGHz << Rows{row(WiFiBand::SixGHz, 5, 1)} << Numbers{};
    }
    void barRows()
    {
        QFETCH(WiFiBand, band);
        QFETCH(Rows, rows);
        QFETCH(Numbers, counts);
        const Rows bars = View::barRows(band, rows);
        // Checked before the counts, because a count can be tied to its channel by position only
        // when the channels are the expected ones.
        QCOMPARE(channelsOf(bars), View::displayChannels(band));
        QCOMPARE(countsOf(bars), counts);
        for (const WiFiChannelTraffic &bar : bars) {
            QCOMPARE(bar.band, band);
            // An unused channel still gets a complete row with its band and number, and its signal
            // figures are 0 instead of left over from another row.
            if (bar.networkCount == 0)
                QCOMPARE(bar, (WiFiChannelTraffic{band, bar.channel, 0, 0, 0}));
        }
    }

    void barsScaleToTheBusiestChannel_data()
    {
        QTest::addColumn<Numbers>("counts");
        QTest::addColumn<qint64>("scale");
        QTest::addColumn<QList<double>>("heights");
        QTest::addColumn<QList<double>>("hues");
        // With no networks the scale is 1 and not 0, so the share 0 / 1 is defined and every bar
        // falls to the stub and the idle hue.
        QTest::addRow("nothing scanned: stubs of 8 points, green")
            << Numbers{0, 0} << qint64(1) << QList<double>{8, 8} << QList<double>{0.38, 0.38};
        QTest::addRow("4 and 2 networks: full and half height, orange and between")
            << Numbers{4, 2, 0} << qint64(4) << QList<double>{128, 64, 8} << QList<double>{0.12, 0.25, 0.38};
        // The share is 1 / 50, which would be 2.56 points high and is raised to the 8-point stub.
        // The hue has no such floor: it moves by 0.26 / 50, from 0.38 to 0.3748.
        QTest::addRow("one network among many: a low bar is never below the stub")
            << Numbers{50, 1} << qint64(50) << QList<double>{128, 8} << QList<double>{0.12, 0.38 - 0.26 / 50};
        QTest::addRow("no bars at all: the scale stays 1") << Numbers{} << qint64(1) << QList<double>{} << QList<double>{};
    }
    void barsScaleToTheBusiestChannel()
    {
        QFETCH(Numbers, counts);
        QFETCH(qint64, scale);
        QFETCH(QList<double>, heights);
        QFETCH(QList<double>, hues);
        Rows bars;
        // The channels are just numbered from 1; the scale, height and hue come from the counts.
        for (qsizetype i = 0; i < counts.size(); ++i)
            bars.append(row(WiFiBand::TwoPointFourGHz, i + 1, counts.at(i)));
        QCOMPARE(View::chartScale(bars), scale);
        for (qsizetype i = 0; i < counts.size(); ++i) {
            QCOMPARE(View::barHeight(counts.at(i), scale), heights.at(i));
            QVERIFY2(qAbs(View::barHue(counts.at(i), scale) - hues.at(i)) < 1e-9, qPrintable(QString::number(i)));
        }
    }

    // The share of the scale is held between 0 and 1. Without that, 9 of 4 would give 0.38 - 0.26
    // x 2.25 = -0.205, which is no hue, and -3 of 4 would give 0.575, past the idle green. With a
    // zero scale, 0 / 0 would have no value.
    void hueOutsideTheUsualRange_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("scale");
        QTest::addColumn<double>("hue");
        QTest::addRow("above the scale stays orange") << qint64(9) << qint64(4) << 0.12;
        QTest::addRow("a negative count is idle green") << qint64(-3) << qint64(4) << 0.38;
        QTest::addRow("a zero scale counts as one") << qint64(0) << qint64(0) << 0.38;
    }
    void hueOutsideTheUsualRange()
    {
        QFETCH(qint64, count);
        QFETCH(qint64, scale);
        QFETCH(double, hue);
        QCOMPARE(View::barHue(count, scale), hue);
    }

    // The bottom colour has a hue 0.05 lower than the top and a higher saturation, while the
    // brightness stays the same. From 0.12 it goes to 0.07; from 0.06 it would go to 0.01, so the
    // floor of 0.04 takes over.
    void barColorsDarkenTowardsTheBottom()
    {
        // QColor keeps 16 bits per component.
        const auto near = [](float actual, float expected) { return qAbs(actual - expected) < 0.001f; };
        const View::BarColors busiest = View::barColors(0.12);
        QVERIFY(near(busiest.top.hsvHueF(), 0.12f));
        QVERIFY(near(busiest.top.hsvSaturationF(), 0.7f));
        QVERIFY(near(busiest.top.valueF(), 0.96f));
        QVERIFY(near(busiest.bottom.hsvHueF(), 0.07f));
        QVERIFY(near(busiest.bottom.hsvSaturationF(), 0.82f));
        QVERIFY(near(busiest.bottom.valueF(), 0.96f));
        // The bottom hue never goes below 0.04.
        QVERIFY(near(View::barColors(0.06).bottom.hsvHueF(), 0.04f));
    }

    void chartLayout_data()
    {
        QTest::addColumn<WiFiBand>("band");
        QTest::addColumn<bool>("isCompact");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("labelRowHeight");
        QTest::addColumn<int>("largestLabelFont");
        // The panel's tab leaves 344 points for the bars.
        QTest::addRow("2.4 GHz: 11 bars, 6-point gaps, labels up to 10 points") << WiFiBand::TwoPointFourGHz << false << 6.0 << 14.0 << 10;
        QTest::addRow("5 GHz: 25 compact bars, 3-point gaps, 16-point labels of 6 points (at most 8)")
            << WiFiBand::FiveGHz << true << 3.0 << 16.0 << 6;
    }
    void chartLayout()
    {
        QFETCH(WiFiBand, band);
        QFETCH(bool, isCompact);
        QFETCH(double, spacing);
        QFETCH(double, labelRowHeight);
        QFETCH(int, largestLabelFont);
        // The layout depends on the number of bars and not on the band itself: 11 bars are normal,
        // 25 are compact.
        const qsizetype count = View::displayChannels(band).size();
        QCOMPARE(View::isCompact(count), isCompact);
        QCOMPARE(View::barSpacing(isCompact), spacing);
        QCOMPARE(View::labelRowHeight(isCompact), labelRowHeight);
        const double width = View::barWidth(344, count);
        // Bars and the gaps between them must use up the width exactly. For 11 bars the width is
        // (344 - 10 x 6) / 11, about 25.8; for 25 bars it is (344 - 24 x 3) / 25 = 10.88.
        QCOMPARE(width * double(count) + spacing * double(count - 1), 344.0);
        int largest = 0;
        // Sizes differ by the number of digits, so all the labels are tried and the largest kept.
        // On 5 GHz two digits give 8.88 / 1.36 = 6.5, cut to 6, and three digits are raised to 6.
        for (const qint64 channel : View::displayChannels(band))
            largest = std::max(largest, View::labelFontSize(width, int(QString::number(channel).size()), isCompact));
        QCOMPARE(largest, largestLabelFont);
    }

    void narrowChartsKeepThreePointBars()
    {
        // The 24 gaps of 3 points need 72 of the 40 points, so the remainder is negative. The
        // minimum keeps the bars visible, at the price of a chart wider than its area.
        QCOMPARE(View::barWidth(40, 25), View::minimumBarWidth);
        QCOMPARE(View::barWidth(100, 0), 100.0); // no bars: one bar's width, nothing divides by zero
    }

    // The size is (bar width - 2) / (digits x 0.68), cut down to a whole number and held between 6
    // and 10, or 6 and 8 when compact. Both limits appear in the rows, as do plain results between
    // them.
    void labelFontSize_data()
    {
        QTest::addColumn<double>("barWidth");
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("isCompact");
        QTest::addColumn<int>("size");
        QTest::addRow("wide bar, two digits: held at 10") << 25.8 << 2 << false << 10;
        QTest::addRow("wide bar, compact: held at 8") << 25.8 << 2 << true << 8;
        QTest::addRow("(10.9 - 2) / (2 x 0.68) = 6.5: 6") << 10.88 << 2 << true << 6;
        // 8.88 / 2.04 is about 4.4, below the lower limit. The label stays readable at 6 even
        // though it no longer fits the bar by the formula.
        QTest::addRow("three digits on a narrow bar: held at 6") << 10.88 << 3 << true << 6;
        QTest::addRow("(12 - 2) / 1.36 = 7.35: 7") << 12.0 << 2 << false << 7;
        // 8.8 becomes 8 and not 9: rounding up would make the digits wider than the space the
        // formula allows.
        QTest::addRow("one digit on 8 points: (8 - 2) / 0.68 = 8.8: 8") << 8.0 << 1 << false << 8;
    }
    void labelFontSize()
    {
        QFETCH(double, barWidth);
        QFETCH(int, digits);
        QFETCH(bool, isCompact);
        QFETCH(int, size);
        QCOMPARE(View::labelFontSize(barWidth, digits, isCompact), size);
    }

    void recommendationText_data()
    {
        QTest::addColumn<Numbers>("channels");
        QTest::addColumn<QString>("text");
        QTest::addRow("two channels") << Numbers{6, 11} << u"6 or 11"_s;
        QTest::addRow("one channel") << Numbers{157} << u"157"_s;
        // An empty list gets a sentence of its own, so the card never shows an empty value.
        QTest::addRow("none") << Numbers{} << u"No recommendation available"_s;
    }
    void recommendationText()
    {
        QFETCH(Numbers, channels);
        QFETCH(QString, text);
        QCOMPARE(View::recommendationText(channels), text);
    }

    void barDetail_data()
    {
        QTest::addColumn<WiFiChannelTraffic>("bar");
        QTest::addColumn<QString>("detail");
        // The signal figures are 0 here and must not appear in the text, where they would read as
        // a very strong signal.
        QTest::addRow("empty channel") << row(WiFiBand::TwoPointFourGHz, 3, 0, 0, 0) << u"Channel 3: no networks"_s;
        // With one network the strongest and the average are the same figure, so the text names a
        // single signal and uses the singular.
        QTest::addRow("one network") << row(WiFiBand::FiveGHz, 36, 1, -61, -61) << u"Channel 36: 1 network, signal -61 dBm"_s;
        QTest::addRow("several") << row(WiFiBand::TwoPointFourGHz, 6, 4, -48, -67)
                                 << u"Channel 6: 4 networks, strongest -48 dBm, average -67 dBm"_s;
    }
    void barDetail()
    {
        QFETCH(WiFiChannelTraffic, bar);
        QFETCH(QString, detail);
        QCOMPARE(View::barDetail(bar), detail);
    }

    // An unknown band has no name to show and reads as two dashes.
    void bandNames()
    {
        QCOMPARE(View::bandName(WiFiBand::TwoPointFourGHz), u"2.4 GHz"_s);
        QCOMPARE(View::bandName(WiFiBand::FiveGHz), u"5 GHz"_s);
        QCOMPARE(View::bandName(WiFiBand::Unknown), u"--"_s);
    }
};

// No window or font is used, and QColor works without a GUI application, so the core application
// is enough.
QTEST_GUILESS_MAIN(ChannelTrafficViewRulesTest)
#include "tst_channel_traffic_view_rules.moc"
