// SPDX-License-Identifier: MIT
// The monitor's channel traffic: when the periodic scan runs, which on-demand
// scan wins, and where the recommendations come from.
#include "fake_monitor_environment.h"

#include "channel_recommendations.h"
#include "timestamp.h"

#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The signal is fixed at -50 because these tests depend on the counts alone. The label must be one
// that wifiBandFromLabel recognizes.
WiFiChannelTraffic row(const QString &band, qint64 channel, qint64 count)
{
    return {*wifiBandFromLabel(band), channel, count, -50, -50};
}

/** A sample on `ssid`, or on no network when `ssid` is empty. */
WiFiSnapshot sampleOn(const QString &ssid, const QDateTime &capturedAt)
{
    WiFiSnapshot sample = placeholderSnapshot(capturedAt);
    if (!ssid.isEmpty()) {
        sample.networkName = ssid;
        sample.status = ConnectionStatus::Good;
    }
    return sample;
}

/**
 * A monitor over the shared fake environment: samples come at once, on
 * `ssid` at the fake clock's time; on-demand scans wait for the test.
 */
struct ChannelMonitorFixture
{
    // The callback keeps a pointer to this fixture, so the fixture must stay where it was built.
    // It reads the network name and the clock on each call, so a change to either shows in the
    // next sample.
    ChannelMonitorFixture()
    {
        environment.samples->answerEachCallFrom([this] { return sampleOn(ssid, environment.now()); });
    }

    // Creation is a step of its own, so a test can store profiles and set scan results before the
    // monitor exists.
    void createMonitor() { monitor = std::make_unique<WiFiMonitor>(environment.options()); }

    // Declared before the monitor and so destroyed after it: the monitor does not outlive the
    // environment whose options it was built from.
    FakeMonitorEnvironment environment;
    // Empty means not connected, which is how a fixture starts.
    QString ssid;
    std::unique_ptr<WiFiMonitor> monitor;
};

} // namespace

// Each slot drives a real WiFiMonitor over fakes. It moves the clock by hand, requests a refresh
// or an on-demand scan, calls settle() so that the work can finish, and then reads the monitor's
// public state. Time does not pass by itself, so each interval in a test is the sum of the clock
// steps it makes.
class MonitorChannelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodicScanEveryTwelveSeconds_data();
    void periodicScanEveryTwelveSeconds();
    void periodicScanPublishesAndSaves();
    void onDemandPublishesOnlyTheLastPress_data();
    void onDemandPublishesOnlyTheLastPress();
    void onDemandScanPostponesThePeriodicOne();
    void stoppingDropsTheOnDemandScan();
    void liveOrSavedRecommendations_data();
    void liveOrSavedRecommendations();
};

// The two lists run in parallel, one expected flag for each refresh. The offsets count from the
// start and not from the refresh before.
void MonitorChannelsTest::periodicScanEveryTwelveSeconds_data()
{
    QTest::addColumn<QList<double>>("refreshOffsetsSeconds");
    QTest::addColumn<QList<bool>>("scanned");

    QTest::addRow("the first refresh scans, 5 s later does not")
        << QList<double>{0, 5} << QList<bool>{true, false};
    // The limit is inclusive: an interval of exactly 12 s is long enough.
    QTest::addRow("11.9 s is too early, 12 s exactly scans")
        << QList<double>{0, 11.9, 12} << QList<bool>{true, false, true};
    // The scans fall at 0, 12 and 24. The refresh at 23 is 11 s after the last scan and has to
    // wait. Refreshes that do not scan must not restart the interval, or with these gaps no second
    // scan would come.
    QTest::addRow("every second: one scan per 12 s window, counted from each scan")
        << QList<double>{0, 1, 11, 12, 13, 23, 24, 25}
        << QList<bool>{true, false, false, true, false, false, true, false};
    // Missed windows are not made up for: 300 s cover 25 of them, yet one scan runs, and a second
    // later none is due.
    QTest::addRow("a long pause scans at the next refresh")
        << QList<double>{0, 300, 301} << QList<bool>{true, true, false};
}

void MonitorChannelsTest::periodicScanEveryTwelveSeconds()
{
    QFETCH(QList<double>, refreshOffsetsSeconds);
    QFETCH(QList<bool>, scanned);

    ChannelMonitorFixture fixture;
    fixture.createMonitor();
    const QDateTime start = fixture.environment.now();
    for (qsizetype i = 0; i < refreshOffsetsSeconds.size(); ++i) {
        // Offsets become whole milliseconds, so 11.9 is 11900 and falls short of 12000.
        fixture.environment.setNow(start.addMSecs(qint64(refreshOffsetsSeconds[i] * 1000)));
        // The fake's count runs on through the loop, so each step looks at the difference.
        const int scansBefore = fixture.environment.periodicScan->count;
        fixture.monitor->requestRefresh();
        settle();
        // Without this check a refresh that had not run at all would pass for one that rightly
        // skipped its scan.
        QVERIFY2(fixture.monitor->snapshot().capturedAt == fixture.environment.now(), "the cycle did not finish");
        QCOMPARE(fixture.environment.periodicScan->count - scansBefore == 1, scanned[i]);
    }
}

void MonitorChannelsTest::periodicScanPublishesAndSaves()
{
    ChannelMonitorFixture fixture;
    fixture.ssid = u"Home"_s;
    const QList<WiFiChannelTraffic> rows{row(u"2.4 GHz"_s, 1, 2), row(u"5 GHz"_s, 36, 1)};
    // The first refresh already scans, so the result has to be in place before it.
    fixture.environment.periodicScan->result = {rows, std::nullopt};
    WiFiNetworkProfile stored;
    stored.identifier = {u"Home"_s, std::nullopt};
    // The saved 2.4 GHz list differs from what the scan will give, so a replacement is visible.
    // The 6 GHz list has to survive.
    stored.recommendedChannels.channelsByBand = {{u"6 GHz"_s, {37}}, {u"2.4 GHz"_s, {1}}};
    // The profile is stored before the monitor is created, so it is there to be loaded. The key
    // holds the network name in lower case, though the sample says "Home".
    fixture.environment.storeProfiles({{u"ssid:home"_s, stored}});
    fixture.createMonitor();

    fixture.monitor->requestRefresh();
    settle();
    // The clock has not moved since the refresh, so this is also the time of the sample and the
    // scan.
    const QDateTime capturedAt = fixture.environment.now();
    QCOMPARE(fixture.monitor->channelTraffic(), rows);
    QCOMPARE(fixture.monitor->channelTrafficErrorMessage(), std::nullopt);
    QCOMPARE(fixture.monitor->channelTrafficScannedAt(), std::optional(capturedAt));

    const WiFiNetworkProfile profile = fixture.monitor->networkProfiles().value(u"ssid:home"_s);
    QCOMPARE(profile.recommendedChannels.scannedAt, std::optional(capturedAt));
    // Channel 1 holds two networks, which leaves 6 and 11 free. Channel 36 holds one, so 40 and 44
    // follow. Nothing new is computed for 6 GHz.
    const QMap<QString, QList<qint64>> expected{
        {u"2.4 GHz"_s, {6, 11}}, {u"5 GHz"_s, {40, 44}}, {u"6 GHz"_s, {37}}};
    QCOMPARE(profile.recommendedChannels.channelsByBand, expected);
    // What the monitor saved is what the next run loads.
    const auto saved = decodeNetworkProfiles(*fixture.environment.store->data(QString::fromLatin1(PreferenceKey::networkProfiles)));
    QCOMPARE(saved->value(u"ssid:home"_s).recommendedChannels, profile.recommendedChannels);

    // An error clears the rows; the next success clears the error.
    fixture.environment.advanceClock(12);
    // The clock has just moved a full 12 s, so the next refresh is due to scan and picks up this
    // error.
    fixture.environment.periodicScan->result = {{}, u"Wi-Fi is turned off."_s};
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.monitor->channelTraffic(), QList<WiFiChannelTraffic>{});
    QCOMPARE(fixture.monitor->channelTrafficErrorMessage(), std::optional(u"Wi-Fi is turned off."_s));
    fixture.environment.advanceClock(12);
    fixture.environment.periodicScan->result = {rows, std::nullopt};
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.monitor->channelTraffic(), rows);
    // The error has to go when rows return, or the monitor would show both at once.
    QCOMPARE(fixture.monitor->channelTrafficErrorMessage(), std::nullopt);
}

void MonitorChannelsTest::onDemandPublishesOnlyTheLastPress_data()
{
    QTest::addColumn<bool>("firstAnswersFirst");
    QTest::addRow("first scan answers first") << true;
    QTest::addRow("second scan answers first, the first comes late") << false;
}

// Two presses are made before either scan answers, and the answers then come in both possible
// orders. In each case one publication is expected, with the rows of the second press.
void MonitorChannelsTest::onDemandPublishesOnlyTheLastPress()
{
    QFETCH(bool, firstAnswersFirst);
    ChannelMonitorFixture fixture;
    fixture.ssid = u"Home"_s;
    fixture.createMonitor();
    // This refresh joins the network, so the recommendations have a profile to be saved in, and it
    // uses up the periodic scan that is due at the start.
    fixture.monitor->requestRefresh();
    settle();
    QVERIFY(fixture.monitor->currentNetworkIdentifier().has_value());

    // The two scans lead to different advice: the first would give 6 and 11, the second gives 1
    // alone. A wrong winner therefore shows in the profile as well as in the rows.
    const WiFiChannelTrafficScan firstScan{{row(u"2.4 GHz"_s, 1, 5)}, std::nullopt};
    const WiFiChannelTrafficScan secondScan{{row(u"2.4 GHz"_s, 6, 3), row(u"2.4 GHz"_s, 11, 1)}, std::nullopt};
    fixture.environment.advanceClock(1);
    fixture.monitor->refreshChannelTraffic();
    fixture.environment.advanceClock(1);
    fixture.monitor->refreshChannelTraffic();
    // A second press starts a scan of its own and does not wait for the first, so both are
    // pending.
    QCOMPARE(fixture.environment.onDemandScans->pendingCount(), size_t(2));
    QVERIFY(fixture.monitor->isScanningChannelTraffic());

    int publications = 0;
    // Connected after the first refresh and both presses, so the count covers what the answers
    // cause and nothing earlier.
    QObject::connect(fixture.monitor.get(), &WiFiMonitor::channelTrafficChanged, [&] { ++publications; });
    fixture.environment.advanceClock(3);
    // In both orders the second scan is answered at this moment, which makes it the expected scan
    // time.
    const QDateTime answeredAt = fixture.environment.now();
    if (firstAnswersFirst) {
        // Index 0 is the older press. Answering takes it off the pending list, so the second scan
        // moves to index 0.
        fixture.environment.onDemandScans->answer(firstScan, 0);
        settle();
        QCOMPARE(publications, 0);
        QVERIFY2(fixture.monitor->isScanningChannelTraffic(), "the second press is still scanning");
        fixture.environment.onDemandScans->answer(secondScan, 0); // the only one left
    } else {
        fixture.environment.onDemandScans->answer(secondScan, 1);
        settle();
        // The late answer comes 2 s later, so if it were published the scan time would be off as
        // well.
        fixture.environment.advanceClock(2);
        fixture.environment.onDemandScans->answer(firstScan, 0);
    }
    settle();

    QCOMPARE(publications, 1);
    QVERIFY(!fixture.monitor->isScanningChannelTraffic());
    QCOMPARE(fixture.monitor->channelTraffic(), secondScan.channels);
    // The scan is dated by its answer, 3 s after the second press, and not by the press.
    QCOMPARE(fixture.monitor->channelTrafficScannedAt(), std::optional(answeredAt));
    const WiFiNetworkProfile profile = fixture.monitor->networkProfiles().value(u"ssid:home"_s);
    QCOMPARE(profile.recommendedChannels.scannedAt, std::optional(answeredAt));
    // Channel 6 holds three networks, 11 holds one and 1 holds none, so channel 1 stands alone.
    QCOMPARE(profile.recommendedChannels.channels(WiFiBand::TwoPointFourGHz), (QList<qint64>{1}));
}

// On a clock that starts at 0, the periodic scan runs at 0 and the on-demand one is answered at 6.
// The refresh at 12 must not scan, and the one at 18 must.
void MonitorChannelsTest::onDemandScanPostponesThePeriodicOne()
{
    ChannelMonitorFixture fixture;
    fixture.createMonitor();
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.environment.periodicScan->count, 1);

    fixture.environment.advanceClock(6);
    fixture.monitor->refreshChannelTraffic();
    // An empty answer without an error is still a completed scan and restarts the interval.
    fixture.environment.onDemandScans->answer({}, 0);
    settle();
    QCOMPARE(fixture.monitor->channelTrafficScannedAt(), std::optional(fixture.environment.now()));

    // 12 s after the periodic scan but only 6 s after the on-demand one.
    fixture.environment.advanceClock(6);
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.environment.periodicScan->count, 1);
    // This brings the distance from the on-demand scan to exactly 12 s, the first moment at which
    // a periodic scan is due again.
    fixture.environment.advanceClock(6);
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.environment.periodicScan->count, 2);
}

void MonitorChannelsTest::stoppingDropsTheOnDemandScan()
{
    ChannelMonitorFixture fixture;
    fixture.createMonitor();
    // No refresh comes before this, so no periodic scan has filled the rows or the scan time, and
    // both can be expected empty at the end.
    fixture.monitor->refreshChannelTraffic();
    QVERIFY(fixture.monitor->isScanningChannelTraffic());
    fixture.monitor->setEnabled(false);
    QVERIFY2(!fixture.monitor->isScanningChannelTraffic(), "pausing ends the scan at once");
    // The scan was already under way and still answers after the stop. Its rows must not reach a
    // paused monitor.
    fixture.environment.onDemandScans->answer({{row(u"5 GHz"_s, 36, 1)}, std::nullopt}, 0);
    settle();
    QVERIFY(!fixture.monitor->isScanningChannelTraffic());
    QCOMPARE(fixture.monitor->channelTraffic(), QList<WiFiChannelTraffic>{});
    // No time may be set either, or the dropped scan would look like one that found nothing.
    QCOMPARE(fixture.monitor->channelTrafficScannedAt(), std::nullopt);
}

// The recommended channels and the saved date are separate answers, so each row expects both. A
// date can accompany live channels, and channels can come without a date.
void MonitorChannelsTest::liveOrSavedRecommendations_data()
{
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<ChannelRecommendationSnapshot>("stored");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<WiFiBand>("band");
    QTest::addColumn<QList<qint64>>("expectedChannels");
    QTest::addColumn<bool>("expectsSavedDate");

    const QDateTime savedAt = Timestamp::referenceDate().addDays(8000);
    // The 5 GHz entry is present but empty, which has to count as nothing saved.
    const ChannelRecommendationSnapshot saved{savedAt, {{u"2.4 GHz"_s, {11}}, {u"6 GHz"_s, {37}}, {u"5 GHz"_s, {}}}};
    const ChannelRecommendationSnapshot undated{std::nullopt, {{u"6 GHz"_s, {37}}}};
    const QString home = u"ssid:home"_s;

    // The channels come from the live scan, 6 and 11 instead of the saved 11, while the date comes
    // from the saved profile.
    QTest::addRow("2.4: the live scan wins over the saved list, the saved date shows")
        << home << saved << u"Home"_s << WiFiBand::TwoPointFourGHz << QList<qint64>{6, 11} << true;
    // The scan has no 5 GHz rows, so the live answer is the first two candidates. An empty scan
    // result for a band is not a missing one.
    QTest::addRow("5: live answer; an empty saved list has no date")
        << home << saved << u"Home"_s << WiFiBand::FiveGHz << QList<qint64>{36, 40} << false;
    // A live scan gives no advice for 6 GHz, so the saved list is the sole source.
    QTest::addRow("6 GHz: no live answer, the saved list and its date")
        << home << saved << u"Home"_s << WiFiBand::SixGHz << QList<qint64>{37} << true;
    QTest::addRow("6 GHz: a saved list without a scan time has no date")
        << home << undated << u"Home"_s << WiFiBand::SixGHz << QList<qint64>{37} << false;
    QTest::addRow("generic band: nothing saved, nothing shown")
        << home << saved << u"Home"_s << WiFiBand::WiFi << QList<qint64>{} << false;
    // The stored 6 GHz list is the same as above, but it belongs to a network other than the one
    // joined.
    QTest::addRow("6 GHz: another network's profile is not consulted")
        << u"ssid:office"_s << saved << u"Home"_s << WiFiBand::SixGHz << QList<qint64>{} << false;
    QTest::addRow("6 GHz: without a current network nothing is saved")
        << home << saved << QString() << WiFiBand::SixGHz << QList<qint64>{} << false;
    // The live answer does not depend on a profile, but the date does, so it is missing.
    QTest::addRow("2.4: without a current network the live answer stays, no date")
        << home << saved << QString() << WiFiBand::TwoPointFourGHz << QList<qint64>{6, 11} << false;
}

void MonitorChannelsTest::liveOrSavedRecommendations()
{
    QFETCH(QString, storedKey);
    QFETCH(ChannelRecommendationSnapshot, stored);
    QFETCH(QString, ssid);
    QFETCH(WiFiBand, band);
    QFETCH(QList<qint64>, expectedChannels);
    QFETCH(bool, expectsSavedDate);

    ChannelMonitorFixture fixture;
    WiFiNetworkProfile profile;
    // Skips the five characters of "ssid:", so "ssid:home" gives the name "home".
    profile.identifier = {storedKey.mid(5), std::nullopt};
    profile.recommendedChannels = stored;
    fixture.environment.storeProfiles({{storedKey, profile}});
    // Two networks on channel 1 leave 6 and 11 as the live answer for 2.4 GHz.
    fixture.environment.periodicScan->result = {{row(u"2.4 GHz"_s, 1, 2)}, std::nullopt};
    fixture.createMonitor();

    // Scan off any network first, then join without scanning, so the saved
    // recommendation is still the stored one.
    fixture.monitor->requestRefresh();
    settle();
    // Five seconds are less than the interval between scans, so the next refresh takes a sample
    // without scanning.
    fixture.environment.advanceClock(5);
    // The sample callback reads this on its next call, so the coming refresh is the one that joins
    // the network.
    fixture.ssid = ssid;
    fixture.monitor->requestRefresh();
    settle();
    // A second scan would have saved new advice over the stored profile and made the checks below
    // meaningless.
    QCOMPARE(fixture.environment.periodicScan->count, 1);
    QCOMPARE(fixture.monitor->currentNetworkIdentifier().has_value(), !ssid.isEmpty());

    QCOMPARE(fixture.monitor->recommendedChannels(band), expectedChannels);
    // The stored time is itself optional, so a saved list without one yields an empty date here
    // too.
    const std::optional<QDateTime> expectedDate =
        expectsSavedDate ? stored.scannedAt : std::optional<QDateTime>();
    QCOMPARE(fixture.monitor->savedRecommendationDate(band), expectedDate);
}

// The monitor runs without a GUI here, and the moc include completes the Q_OBJECT class defined in
// this file.
QTEST_GUILESS_MAIN(MonitorChannelsTest)
#include "tst_monitor_channels.moc"
