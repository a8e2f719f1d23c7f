// SPDX-License-Identifier: MIT
#include "channel_scan.h"

#include "fake_scan_source.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The label has to be one that wifiBandFromLabel recognizes, since the result is dereferenced
// directly.
ScannedNetwork network(const QString &band, qint64 channel, qint64 rssiDBm)
{
    return {WiFiChannelRecord{channel, *wifiBandFromLabel(band)}, rssiDBm};
}

// These texts are compared in full with the message in the scan result, so a change of wording
// there has to be repeated here.
const QString turnedOffText = u"Wi-Fi is turned off."_s;
const QString failedText = u"Unable to scan nearby Wi-Fi networks."_s;

} // namespace

// Each slot hands a FakeScanSource to scanChannelTraffic, to scanFreshChannelTraffic or to both,
// then checks the returned scan and what the source was asked. The fake's counters and its list of
// interface names add up over calls, so a slot that makes several calls on one source has to allow
// for the earlier ones.
class ChannelScanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutRadioNothingIsListed_data();
    void withoutRadioNothingIsListed();
    void scanUsesTheSamplersAdapter_data();
    void scanUsesTheSamplersAdapter();
    void listingFailureIsLoggedAndShown();
    void listedNetworksBecomeRows();
    void freshScanAsksFirstThenLists_data();
    void freshScanAsksFirstThenLists();
};

void ChannelScanTest::withoutRadioNothingIsListed_data()
{
    QTest::addColumn<QList<WiFiScanInterface>>("adapters");
    QTest::addColumn<QString>("pinned");
    QTest::addColumn<QString>("errorMessage");
    // The two flags say whether the adapter is on and whether it is connected.
    const WiFiScanInterface connected{u"wlan0"_s, 3, true, true};
    const WiFiScanInterface off{u"wlan1"_s, 4, false, false};
    QTest::addRow("no Wi-Fi adapter") << QList<WiFiScanInterface>{} << QString()
                                      << u"This computer has no Wi-Fi adapter."_s;
    QTest::addRow("radio off") << QList{off} << QString() << turnedOffText;
    // A pinned adapter is binding: being off is reported as such, with no fallback to the
    // connected one.
    QTest::addRow("pinned adapter off, another connected") << QList{connected, off} << u"wlan1"_s << turnedOffText;
    // The message names the pinned adapter, which tells this case apart from a computer without
    // any Wi-Fi adapter.
    QTest::addRow("pinned adapter missing")
        << QList{connected} << u"wlan9"_s
        << u"Pelorin is set to watch wlan9, but this computer has no Wi-Fi adapter of that name."_s;
}

void ChannelScanTest::withoutRadioNothingIsListed()
{
    QFETCH(QList<WiFiScanInterface>, adapters);
    QFETCH(QString, pinned);
    QFETCH(QString, errorMessage);
    FakeScanSource source;
    source.adapters = adapters;
    // The source has a network to offer, so an empty result shows that the listing was not used.
    source.listing = QList{network(u"5 GHz"_s, 36, -50)};

    const WiFiChannelTrafficScan scan = scanChannelTraffic(source, pinned);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    QCOMPARE(scan, (WiFiChannelTrafficScan{{}, errorMessage}));
    QCOMPARE(source.listRequests, 0);

    const FreshChannelTrafficScan fresh = scanFreshChannelTraffic(source, CancellationToken(), pinned);
    QCOMPARE(fresh.scan, (WiFiChannelTrafficScan{{}, errorMessage}));
    // No outcome at all means no request was made. That differs from NotTriggered, which is an
    // answer to a request.
    QCOMPARE(fresh.outcome, std::nullopt);
    QCOMPARE(source.freshScanRequests, 0);
    // The counter still covers both calls, so neither of them listed networks.
    QCOMPARE(source.listRequests, 0);
}

void ChannelScanTest::scanUsesTheSamplersAdapter_data()
{
    QTest::addColumn<QList<WiFiScanInterface>>("adapters");
    QTest::addColumn<QString>("pinned");
    QTest::addColumn<QString>("scannedWith");
    const WiFiScanInterface firstOff{u"wlan0"_s, 3, false, false};
    const WiFiScanInterface firstIdle{u"wlan0"_s, 3, true, false};
    const WiFiScanInterface secondConnected{u"wlan1"_s, 4, true, true};
    const WiFiScanInterface secondIdle{u"wlan1"_s, 4, true, false};
    // The idle adapter comes first and is on, yet the connected one is taken.
    QTest::addRow("the connected one") << QList{firstIdle, secondConnected} << QString() << u"wlan1"_s;
    // With no connection to go by, list order decides among adapters that are on, so the one that
    // is off is passed over.
    QTest::addRow("none connected: the first that is on") << QList{firstOff, secondIdle} << QString() << u"wlan1"_s;
    // The pin wins over both the connection and the place in the list.
    QTest::addRow("pinned") << QList{secondConnected, firstIdle} << u"wlan0"_s << u"wlan0"_s;
}

void ChannelScanTest::scanUsesTheSamplersAdapter()
{
    QFETCH(QList<WiFiScanInterface>, adapters);
    QFETCH(QString, pinned);
    QFETCH(QString, scannedWith);
    FakeScanSource source;
    source.adapters = adapters;
    source.listing = QList{network(u"2.4 GHz"_s, 6, -40)};

    QCOMPARE(scanChannelTraffic(source, pinned).channels.size(), 1);
    QCOMPARE(source.interfacesUsed, QStringList{scannedWith});
    // The fake appends to this list on each call, so it is emptied to record the second scan
    // alone.
    source.interfacesUsed.clear();
    QCOMPARE(scanFreshChannelTraffic(source, CancellationToken(), pinned).scan.channels.size(), 1);
    // A fresh scan uses the adapter twice, once for the request and once for the listing, and both
    // must go to the same one.
    QCOMPARE(source.interfacesUsed, (QStringList{scannedWith, scannedWith}));
}

void ChannelScanTest::listingFailureIsLoggedAndShown()
{
    FakeScanSource source;
    source.listing = WiFiScanFailure{u"Device or resource busy"_s};

    // The expectation has to be set before the call, and Qt Test fails the slot if the message
    // does not arrive. The reason goes to the log, while the result carries the general text.
    QTest::ignoreMessage(QtCriticalMsg, "Failed to scan nearby Wi-Fi networks: Device or resource busy");
    const WiFiChannelTrafficScan scan = scanChannelTraffic(source);
    QCOMPARE(scan, (WiFiChannelTrafficScan{{}, failedText}));
}

void ChannelScanTest::listedNetworksBecomeRows()
{
    FakeScanSource source;
    // The two networks on channel 36 are kept apart to show that grouping does not rely on
    // neighbours. Their mean of -67.5 truncates to -67.
    source.listing = QList{network(u"5 GHz"_s, 36, -67), network(u"2.4 GHz"_s, 6, -40), network(u"5 GHz"_s, 36, -68)};

    const WiFiChannelTrafficScan scan = scanChannelTraffic(source);
    const QList<WiFiChannelTraffic> expected{{WiFiBand::TwoPointFourGHz, 6, 1, -40, -40}, {WiFiBand::FiveGHz, 36, 2, -67, -67}};
    QCOMPARE(scan, (WiFiChannelTrafficScan{expected, std::nullopt}));
    QCOMPARE(source.listRequests, 1);
    // A plain scan reads the listing once and does not ask the adapter for a new one.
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
    // The fake swaps this in during the request. Reading the listing too early would therefore
    // give channel 1 instead of 11.
    source.listingAfterFreshScan = QList{network(u"2.4 GHz"_s, 11, -55)};

    // The timeout is given in seconds and converts to milliseconds without loss, so the source
    // sees 3000.
    const FreshChannelTrafficScan fresh
        = scanFreshChannelTraffic(source, CancellationToken(), QString(), std::chrono::seconds(3));
    QCOMPARE(source.lastTimeout, std::chrono::milliseconds(3000));
    // The outcome is passed through to the caller and does not decide whether the listing is read:
    // the same rows are expected for all three.
    QCOMPARE(fresh.outcome, std::optional(outcome));
    // The listing is read after the request, so it holds what the new scan found.
    const QList<WiFiChannelTraffic> expected{{WiFiBand::TwoPointFourGHz, 11, 1, -55, -55}};
    QCOMPARE(fresh.scan, (WiFiChannelTrafficScan{expected, std::nullopt}));
}

// The guiless main suffices for these tests, and the moc include after it completes the Q_OBJECT
// class.
QTEST_GUILESS_MAIN(ChannelScanTest)
#include "tst_channel_scan.moc"
