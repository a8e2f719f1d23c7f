// SPDX-License-Identifier: MIT
// The pure rules of a sample: quality score, status, description, labels and channels.
#include "link_quality.h"
#include "wifi_channel.h"
#include "wifi_labels.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the functions that turn raw Wi-Fi readings into what a user reads. In one chain signal,
// noise and rate give a score, signal and score give a status, and the status picks a sentence; in
// the other a frequency gives a channel record, which gives the band and channel labels. Each step
// is tested alone with hand-picked inputs, so a row's status need not match the signal beside it.
// The tests share one piece of state, the default QLocale, which initTestCase sets and
// latencyInAnotherLocale changes and puts back.
class LinkQualityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected sentences contain numbers formatted by the default locale, so it is fixed here;
    // otherwise the grouping in 1,234 would depend on the machine running the test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The score adds up to 45 points for signal, 35 for signal-to-noise ratio and 20 for rate. The
    // numbers are wrapped in qint64() because the type of a streamed value must match its column
    // exactly; a bare 0 would be an int and be refused at run time.
    void qualityScore_data()
    {
        QTest::addColumn<qint64>("signal");
        QTest::addColumn<qint64>("noise");
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<qint64>("score");
        // A signal of 0 means no link, so the good noise and rate values beside it must not earn
        // points.
        QTest::addRow("no link scores 0 whatever else") << qint64(0) << qint64(-95) << qint64(866) << qint64(0);
        QTest::addRow("-50/-90/866: 45 + 35 + 19") << qint64(-50) << qint64(-90) << qint64(866) << qint64(99);
        // The rows agree with 45 points spread over -90 to -50 dBm, 35 over 40 dB and 20 over 900
        // Mbps. Here that gives 23 * 45 / 40 = 25.9, 25 * 35 / 40 = 21.9 and 300 * 20 / 900 = 6.7,
        // truncated to 25 + 21 + 6 = 52. Truncating only the sum would give 54.
        QTest::addRow("-67/-92/300: each part truncated") << qint64(-67) << qint64(-92) << qint64(300) << qint64(52);
        QTest::addRow("-30 caps the signal at 45") << qint64(-30) << qint64(-95) << qint64(0) << qint64(45 + 35);
        // The signal lies below the range that earns points and must count as 0, not reduce the
        // total. The 4 comes from the 5 dB ratio: 5 * 35 / 40 = 4.4, truncated.
        QTest::addRow("-95 gives no negative signal points") << qint64(-95) << qint64(-100) << qint64(0) << qint64(4);
        QTest::addRow("noise above signal gives no SNR points") << qint64(-80) << qint64(-70) << qint64(0) << qint64(11);
        QTest::addRow("900 Mbps and more cap the rate at 20") << qint64(-50) << qint64(-90) << qint64(2400) << qint64(100);
        // The ratio here is 2^62 - 1, which fits a qint64, but scaling it or the largest rate
        // before limiting it would overflow. The row passes when readings are capped first and
        // then multiplied.
        QTest::addRow("absurd readings stay within the caps")
            << qint64(-1) << std::numeric_limits<qint64>::min() / 2 << std::numeric_limits<qint64>::max() << qint64(100);
    }
    void qualityScore()
    {
        QFETCH(qint64, signal);
        QFETCH(qint64, noise);
        QFETCH(qint64, rate);
        QFETCH(qint64, score);
        QCOMPARE(computeQualityScore(signal, noise, rate), score);
    }

    // The ratio is signal minus noise, held at 0 when the noise is the stronger: -60 - (-95) = 35,
    // while -95 - (-90) = -5 becomes 0.
    void signalToNoise_data()
    {
        QTest::addColumn<qint64>("signal");
        QTest::addColumn<qint64>("noise");
        QTest::addColumn<qint64>("snr");
        QTest::addRow("-60 over -95") << qint64(-60) << qint64(-95) << qint64(35);
        QTest::addRow("never negative") << qint64(-95) << qint64(-90) << qint64(0);
        // Also pins the constant: -27 dBm can only give 68 dB if referenceNoiseFloorDBm is -95.
        QTest::addRow("over the reference floor") << qint64(-27) << referenceNoiseFloorDBm << qint64(68);
    }
    void signalToNoise()
    {
        QFETCH(qint64, signal);
        QFETCH(qint64, noise);
        QFETCH(qint64, snr);
        QCOMPARE(signalToNoiseRatio(signal, noise), snr);
    }

    // Each limit is tested from both sides: 85, 65 and 45 are the lowest scores of excellent, good
    // and fair. A signal of 0 is looked at before the score, which is why 100 can still be
    // offline, whereas a score of 0 with a real signal is poor.
    void status_data()
    {
        QTest::addColumn<qint64>("signal");
        QTest::addColumn<qint64>("score");
        QTest::addColumn<ConnectionStatus>("status");
        QTest::addRow("no link is offline even at 100") << qint64(0) << qint64(100) << ConnectionStatus::Offline;
        QTest::addRow("85 is excellent") << qint64(-50) << qint64(85) << ConnectionStatus::Excellent;
        QTest::addRow("84 is good") << qint64(-50) << qint64(84) << ConnectionStatus::Good;
        QTest::addRow("65 is good") << qint64(-50) << qint64(65) << ConnectionStatus::Good;
        QTest::addRow("64 is fair") << qint64(-50) << qint64(64) << ConnectionStatus::Fair;
        QTest::addRow("45 is fair") << qint64(-50) << qint64(45) << ConnectionStatus::Fair;
        QTest::addRow("44 is poor") << qint64(-50) << qint64(44) << ConnectionStatus::Poor;
        QTest::addRow("0 with a link is poor") << qint64(-99) << qint64(0) << ConnectionStatus::Poor;
    }
    void status()
    {
        QFETCH(qint64, signal);
        QFETCH(qint64, score);
        QFETCH(ConnectionStatus, status);
        QCOMPARE(classifyStatus(signal, score), status);
    }

    // Latency is named only for an excellent link, and only when both router and latency are
    // known; lacking either, the sentence falls back to one without numbers. The offline row
    // passes both and they are ignored.
    void description_data()
    {
        QTest::addColumn<ConnectionStatus>("status");
        QTest::addColumn<std::optional<QString>>("router");
        QTest::addColumn<std::optional<double>>("latency");
        QTest::addColumn<QString>("text");
        // Declared as optionals because the column holds that type; streaming the bare string
        // would record a QString and not match.
        const std::optional<QString> router = u"192.168.1.1"_s;
        const std::optional<QString> noRouter;
        const std::optional<double> noLatency;
        QTest::addRow("excellent with router and latency")
            << ConnectionStatus::Excellent << router << std::optional(3.4) << u"Fast link, 3 ms to 192.168.1.1"_s;
        // Covers rounding as well as grouping: 1234.4 is shown as 1,234 with no decimals.
        QTest::addRow("latency in the locale's digits and grouping")
            << ConnectionStatus::Excellent << router << std::optional(1234.4) << u"Fast link, 1,234 ms to 192.168.1.1"_s;
        QTest::addRow("excellent without latency")
            << ConnectionStatus::Excellent << router << noLatency << u"Strong signal and clean airspace"_s;
        QTest::addRow("excellent without router")
            << ConnectionStatus::Excellent << noRouter << std::optional(3.4) << u"Strong signal and clean airspace"_s;
        QTest::addRow("good names the SNR") << ConnectionStatus::Good << router << noLatency << u"Stable link with 30 dB SNR"_s;
        QTest::addRow("fair names the signal")
            << ConnectionStatus::Fair << router << noLatency << u"Usable, but signal is drifting at -67 dBm"_s;
        QTest::addRow("poor") << ConnectionStatus::Poor << router << noLatency << u"Weak signal or heavy interference"_s;
        QTest::addRow("offline") << ConnectionStatus::Offline << router << std::optional(1.0) << u"No active Wi-Fi link"_s;
    }
    void description()
    {
        QFETCH(ConnectionStatus, status);
        QFETCH(std::optional<QString>, router);
        QFETCH(std::optional<double>, latency);
        QFETCH(QString, text);
        // The ratio of 30 and the signal of -67 are the same for all rows; they show up in the
        // good and the fair sentence respectively.
        QCOMPARE(describeStatus(status, 30, -67, router, latency), text);
    }

    // Shows that the locale is looked up at each call and not kept from an earlier one: after the
    // switch to German the thousands separator is a point.
    void latencyInAnotherLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString text = describeStatus(ConnectionStatus::Excellent, 40, -40, u"10.0.0.1"_s, 1234.0);
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // the German locale to the tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(text, u"Fast link, 1.234 ms to 10.0.0.1"_s);
    }

    // Channels lie 5 MHz apart, counted from a base for each band: (2412 - 2407) / 5 = 1, (5180 -
    // 5000) / 5 = 36 and (5955 - 5950) / 5 = 1. The same number can occur in two bands, so the
    // record carries the band too.
    void channelOfFrequency_data()
    {
        QTest::addColumn<qint64>("frequency");
        QTest::addColumn<std::optional<WiFiChannelRecord>>("channel");
        const auto record = [](qint64 number, WiFiBand band) { return std::optional(WiFiChannelRecord{number, band}); };
        QTest::addRow("2412 is 2.4 GHz channel 1") << qint64(2412) << record(1, WiFiBand::TwoPointFourGHz);
        QTest::addRow("2472 is channel 13") << qint64(2472) << record(13, WiFiBand::TwoPointFourGHz);
        // Off the grid: channel 14 sits 12 MHz above channel 13, and the 2.4 GHz rule would give
        // 15.4, so it needs a case of its own.
        QTest::addRow("2484 is channel 14") << qint64(2484) << record(14, WiFiBand::TwoPointFourGHz);
        QTest::addRow("5180 is 5 GHz channel 36") << qint64(5180) << record(36, WiFiBand::FiveGHz);
        QTest::addRow("5745 is channel 149") << qint64(5745) << record(149, WiFiBand::FiveGHz);
        QTest::addRow("5885 is channel 177") << qint64(5885) << record(177, WiFiBand::FiveGHz);
        // Another exception: it lies below the 6 GHz base, where the usual rule would give (5935 -
        // 5950) / 5 = -3.
        QTest::addRow("5935 is 6 GHz channel 2") << qint64(5935) << record(2, WiFiBand::SixGHz);
        QTest::addRow("5955 is 6 GHz channel 1") << qint64(5955) << record(1, WiFiBand::SixGHz);
        // The 5 GHz rule would also divide evenly here, (6115 - 5000) / 5 = 223, so the band has
        // to be settled before the number is worked out.
        QTest::addRow("6115 is 6 GHz channel 33, not 5 GHz 223") << qint64(6115) << record(33, WiFiBand::SixGHz);
        QTest::addRow("7115 is 6 GHz channel 233") << qint64(7115) << record(233, WiFiBand::SixGHz);
        // A frequency 1 MHz off a channel yields nothing; it is not rounded to the nearest one.
        QTest::addRow("between 2.4 GHz channels") << qint64(2413) << std::optional<WiFiChannelRecord>();
        QTest::addRow("60 GHz is not known") << qint64(58320) << std::optional<WiFiChannelRecord>();
        QTest::addRow("0 is nothing") << qint64(0) << std::optional<WiFiChannelRecord>();
    }
    void channelOfFrequency()
    {
        QFETCH(qint64, frequency);
        QFETCH(std::optional<WiFiChannelRecord>, channel);
        QCOMPARE(channelForFrequency(frequency), channel);
    }

    // The dashes stand for no channel at all. Once there is a record its number is shown, and a
    // band of WiFi or Unknown reads as the general Wi-Fi.
    void labels_data()
    {
        QTest::addColumn<std::optional<WiFiChannelRecord>>("channel");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("channelText");
        QTest::addRow("5 GHz channel 36")
            << std::optional(WiFiChannelRecord{36, WiFiBand::FiveGHz}) << u"5 GHz"_s << u"Ch 36"_s;
        QTest::addRow("2.4 GHz channel 6")
            << std::optional(WiFiChannelRecord{6, WiFiBand::TwoPointFourGHz}) << u"2.4 GHz"_s << u"Ch 6"_s;
        QTest::addRow("6 GHz channel 37")
            << std::optional(WiFiChannelRecord{37, WiFiBand::SixGHz}) << u"6 GHz"_s << u"Ch 37"_s;
        QTest::addRow("unknown band reads Wi-Fi")
            << std::optional(WiFiChannelRecord{7, WiFiBand::WiFi}) << u"Wi-Fi"_s << u"Ch 7"_s;
        QTest::addRow("a channel whose band is unknown reads Wi-Fi, not --")
            << std::optional(WiFiChannelRecord{7, WiFiBand::Unknown}) << u"Wi-Fi"_s << u"Ch 7"_s;
        QTest::addRow("no channel") << std::optional<WiFiChannelRecord>() << u"--"_s << u"--"_s;
    }
    void labels()
    {
        QFETCH(std::optional<WiFiChannelRecord>, channel);
        QFETCH(QString, band);
        QFETCH(QString, channelText);
        QCOMPARE(bandLabel(channel), band);
        QCOMPARE(channelLabel(channel), channelText);
    }

    // Modes 1 to 7 have names; the rows for 0, 8 and -1 check that values just outside that range,
    // on either side, give dashes.
    void phy_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("label");
        QTest::addRow("0 is unknown") << 0 << u"--"_s;
        QTest::addRow("1") << 1 << u"802.11a"_s;
        QTest::addRow("2") << 2 << u"802.11b"_s;
        QTest::addRow("3") << 3 << u"802.11g"_s;
        QTest::addRow("4") << 4 << u"802.11n"_s;
        QTest::addRow("5") << 5 << u"802.11ac"_s;
        QTest::addRow("6 is Wi-Fi 6") << 6 << u"Wi-Fi 6"_s;
        QTest::addRow("7 is Wi-Fi 7") << 7 << u"Wi-Fi 7"_s;
        QTest::addRow("8 is unknown") << 8 << u"--"_s;
        QTest::addRow("negative is unknown") << -1 << u"--"_s;
    }
    void phy()
    {
        QFETCH(int, mode);
        QFETCH(QString, label);
        QCOMPARE(phyLabel(mode), label);
    }
};

QTEST_GUILESS_MAIN(LinkQualityTest)
#include "tst_link_quality.moc"
