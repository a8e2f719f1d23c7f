// SPDX-License-Identifier: MIT
#include "channel_scan.h"

#include "fake_scan_source.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

ScannedNetwork network(const QString &band, qint64 channel, qint64 rssiDBm)
{
    return {WiFiChannelRecord{channel, *wifiBandFromRawValue(band)}, rssiDBm};
}

const QString turnedOffText = u"Wi-Fi is turned off."_s;
const QString failedText = u"Unable to scan nearby Wi-Fi networks."_s;

} // namespace

class ChannelScanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutRadioNothingIsListed_data();
    void withoutRadioNothingIsListed();
    void listingFailureIsLoggedAndShown();
    void listedNetworksBecomeRows();
    void freshScanAsksFirstThenLists_data();
    void freshScanAsksFirstThenLists();
};

void ChannelScanTest::withoutRadioNothingIsListed_data()
{
    QTest::addColumn<std::optional<WiFiScanInterface>>("interface");
    QTest::addRow("no Wi-Fi interface") << std::optional<WiFiScanInterface>();
    QTest::addRow("radio off") << std::optional(WiFiScanInterface{u"wlan0"_s, 3, false});
}

void ChannelScanTest::withoutRadioNothingIsListed()
{
    QFETCH(std::optional<WiFiScanInterface>, interface);
    FakeScanSource source;
    source.interface = interface;
    source.listing = QList{network(u"5 GHz"_s, 36, -50)};

    const WiFiChannelTrafficScan scan = scanChannelTraffic(source);
    QCOMPARE(scan, (WiFiChannelTrafficScan{{}, turnedOffText}));
    QCOMPARE(source.listRequests, 0);

    const FreshChannelTrafficScan fresh = scanFreshChannelTraffic(source, CancellationToken());
    QCOMPARE(fresh.scan, (WiFiChannelTrafficScan{{}, turnedOffText}));
    QCOMPARE(fresh.outcome, std::nullopt);
    QCOMPARE(source.freshScanRequests, 0);
    QCOMPARE(source.listRequests, 0);
}

void ChannelScanTest::listingFailureIsLoggedAndShown()
{
    FakeScanSource source;
    source.listing = WiFiScanFailure{u"Device or resource busy"_s};

    QTest::ignoreMessage(QtCriticalMsg, "Failed to scan nearby Wi-Fi networks: Device or resource busy");
    const WiFiChannelTrafficScan scan = scanChannelTraffic(source);
    QCOMPARE(scan, (WiFiChannelTrafficScan{{}, failedText}));
}

void ChannelScanTest::listedNetworksBecomeRows()
{
    FakeScanSource source;
    source.listing = QList{network(u"5 GHz"_s, 36, -67), network(u"2.4 GHz"_s, 6, -40), network(u"5 GHz"_s, 36, -68)};

    const WiFiChannelTrafficScan scan = scanChannelTraffic(source);
    const QList<WiFiChannelTraffic> expected{{WiFiBand::TwoPointFourGHz, 6, 1, -40, -40}, {WiFiBand::FiveGHz, 36, 2, -67, -67}};
    QCOMPARE(scan, (WiFiChannelTrafficScan{expected, std::nullopt}));
    QCOMPARE(source.listRequests, 1);
    QCOMPARE(source.freshScanRequests, 0);

    // Nothing usable nearby is an empty scan, not an error.
    source.listing = QList<ScannedNetwork>{};
    QCOMPARE(scanChannelTraffic(source), WiFiChannelTrafficScan{});
}

void ChannelScanTest::freshScanAsksFirstThenLists_data()
{
    QTest::addColumn<FreshScanOutcome>("outcome");
    QTest::addRow("results arrived") << FreshScanOutcome::ResultsArrived;
    QTest::addRow("timed out: the cache is read anyway") << FreshScanOutcome::TimedOut;
    QTest::addRow("nothing could trigger: the cache is read") << FreshScanOutcome::NotTriggered;
}

void ChannelScanTest::freshScanAsksFirstThenLists()
{
    QFETCH(FreshScanOutcome, outcome);
    FakeScanSource source;
    source.freshOutcome = outcome;
    source.listing = QList{network(u"2.4 GHz"_s, 1, -70)};
    source.listingAfterFreshScan = QList{network(u"2.4 GHz"_s, 11, -55)};

    const FreshChannelTrafficScan fresh = scanFreshChannelTraffic(source, CancellationToken(), std::chrono::seconds(3));
    QCOMPARE(source.lastTimeout, std::chrono::milliseconds(3000));
    QCOMPARE(fresh.outcome, std::optional(outcome));
    // The listing is read after the request, so it holds what the new scan found.
    const QList<WiFiChannelTraffic> expected{{WiFiBand::TwoPointFourGHz, 11, 1, -55, -55}};
    QCOMPARE(fresh.scan, (WiFiChannelTrafficScan{expected, std::nullopt}));
}

QTEST_GUILESS_MAIN(ChannelScanTest)
#include "tst_channel_scan.moc"
