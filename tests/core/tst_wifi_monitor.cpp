// SPDX-License-Identifier: MIT
#include "fake_monitor_environment.h"

#include "settings_preferences_store.h"
#include "string_table.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Read from the string table, so the tests compare with the entry's current text and not with a
// copy of its wording.
QString unavailable()
{
    return Strings::text(Strings::wifiUnavailable);
}

QString fetching()
{
    return Strings::text(Strings::ipAddressesFetching);
}

/** Requests one refresh and answers it with `snapshot`. */
void refreshWith(FakeMonitorEnvironment &environment, WiFiMonitor &monitor, const WiFiSnapshot &snapshot)
{
    // The answer only succeeds if this request really started a sample, so a monitor that dropped
    // it fails on the next line. QVERIFY leaves just this helper, however: the calling test
    // records the failure and goes on.
    monitor.requestRefresh();
    QVERIFY(environment.samples->answer(snapshot));
    settle();
}

} // namespace

class WiFiMonitorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRefreshHappensRightAfterStart();
    void ticksWhileACycleRunsAreDropped();
    void periodicScanWaitsTwelveSeconds();
    void cancelledCycleChangesNothing();
    void cancelledCycleDoesNotReleaseItsSuccessor();
    void pausedMonitorIgnoresRequests();
    void finishedMinutesGoToTheLinkHistory();
    void pollingIntervalSnapsToAnOption_data();
    void pollingIntervalSnapsToAnOption();
    void changingIntervalWhileMonitoringRefreshesAtOnce();
    void networkSwitchShowsThatNetworksHistory();
    void samplesWithoutIdentityUseTheTransientHistory();
    void periodicScanStoresRecommendationsWithTheProfile();
    void everyAssignmentNotifies();
    void missingLocalAddressShowsUnavailable_data();
    void missingLocalAddressShowsUnavailable();
    void sameNetworkLooksUpOnceInTwoMinutes();
    void newRouterStartsALookupAndShowsFetching();
    void failedLookupIsRetriedAtTheNextRefreshShowingUnavailable();
    void slowLookupOnTheSameNetworkIsNotRestarted();
    void lookupThatNeverAnswersIsGivenUp();
    void lookupCancelledByPauseIsRestartedOnResume();
    void quitSavesTheProfiles();
    void historiesStaySmallOverALongRun_data();
    void historiesStaySmallOverALongRun();
};

void WiFiMonitorTest::firstRefreshHappensRightAfterStart()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options(/*autoStart=*/true));
    // Checked before the event loop has run: construction alone must not take a sample, even with
    // autoStart set.
    QCOMPARE(environment.samples->callCount(), 0);
    // The period is 2.5 s; the first sample must not wait for it.
    QTRY_COMPARE_WITH_TIMEOUT(environment.samples->callCount(), 1, 1000);
    QVERIFY(environment.samples->answer(connectedSnapshot(u"Home"_s, environment.now())));
    QTRY_COMPARE(monitor.snapshot().networkName, u"Home"_s);
}

// Three requests in a row give one sample, and the two extra ones are not queued: once the first
// is answered, it takes a new request to reach the second call.
void WiFiMonitorTest::ticksWhileACycleRunsAreDropped()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    monitor.requestRefresh();
    monitor.requestRefresh();
    monitor.requestRefresh();
    QCOMPARE(environment.samples->callCount(), 1);

    QVERIFY(environment.samples->answer(connectedSnapshot(u"Home"_s, environment.now())));
    settle();
    monitor.requestRefresh();
    QCOMPARE(environment.samples->callCount(), 2);
}

// A scan is due once twelve seconds have passed since the last one, the limit included. The first
// refresh scans; 5 s and 11.9 s later are too early, and 12.0 s scans. From there 11.999 s is too
// early and 12 s scans again. The 30 s gap gives one scan, not two, which makes four in all.
void WiFiMonitorTest::periodicScanWaitsTwelveSeconds()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    // Seconds between refreshes, and whether each refresh scans.
    const std::pair<double, bool> steps[] = {
        {0, true}, {5, false}, {6.9, false}, {0.1, true}, {11.999, false}, {0.001, true}, {30, true},
    };
    int expectedScans = 0;
    for (const auto &[secondsLater, scans] : steps) {
        environment.advanceClock(secondsLater);
        refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
        // The count is cumulative, so a scan at a wrong step fails at that step.
        expectedScans += scans ? 1 : 0;
        QCOMPARE(environment.periodicScan->count, expectedScans);
    }
}

void WiFiMonitorTest::cancelledCycleChangesNothing()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    const WiFiSnapshot before = monitor.snapshot();
    monitor.requestRefresh();
    // The sample is already under way, so stopping has to make the monitor ignore an answer that
    // still arrives.
    monitor.stopPolling();

    // The write count and the spies start after stopPolling(), so whatever stopping itself writes
    // or signals is not counted against the late answer.
    const int writesBefore = environment.store->writeCount();
    QSignalSpy snapshotSpy(&monitor, &WiFiMonitor::snapshotChanged);
    QSignalSpy historySpy(&monitor, &WiFiMonitor::historyChanged);
    QSignalSpy addressSpy(&monitor, &WiFiMonitor::externalIPAddressChanged);
    QSignalSpy trafficSpy(&monitor, &WiFiMonitor::channelTrafficChanged);
    // The sample carries a name and an access point, enough to create a profile and start an
    // address lookup if it were accepted. The checks below cover both.
    QVERIFY(environment.samples->answer(connectedSnapshot(u"Home"_s, environment.now(), u"AA:BB:CC:00:11:22"_s)));
    settle();

    QCOMPARE(snapshotSpy.count(), 0);
    QCOMPARE(historySpy.count(), 0);
    QCOMPARE(addressSpy.count(), 0);
    QCOMPARE(trafficSpy.count(), 0);
    QCOMPARE(monitor.snapshot(), before);
    QVERIFY(monitor.networkProfiles().isEmpty());
    QCOMPARE(environment.store->writeCount(), writesBefore);
    QCOMPARE(environment.externalAddresses->callCount(), 0);
}

// Ending a cancelled cycle must not mark the monitor as idle. Otherwise the end of A would let a
// third cycle start while B is still waiting for its sample.
void WiFiMonitorTest::cancelledCycleDoesNotReleaseItsSuccessor()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    monitor.requestRefresh(); // cycle A
    monitor.setEnabled(false);
    monitor.setEnabled(true); // asks for cycle B on the next turn of the event loop
    settle();
    QCOMPARE(environment.samples->callCount(), 2);

    // A ends after B has started: B is still in flight, so no third cycle may start.
    QVERIFY(environment.samples->answer(connectedSnapshot(u"Old"_s, environment.now())));
    settle();
    monitor.requestRefresh();
    QCOMPARE(environment.samples->callCount(), 2);

    QVERIFY(environment.samples->answer(connectedSnapshot(u"New"_s, environment.now())));
    settle();
    QCOMPARE(monitor.snapshot().networkName, u"New"_s);
    monitor.requestRefresh();
    // With B finished the monitor is free again, so this request does start a cycle.
    QCOMPARE(environment.samples->callCount(), 3);
}

void WiFiMonitorTest::finishedMinutesGoToTheLinkHistory()
{
    FakeMonitorEnvironment environment;
    // A fixed start five seconds into a minute decides which samples share it: 12:00:05 and
    // 12:00:30 fall in one minute, and 12:01:05 opens the next. With an arbitrary start time, the
    // second sample could already cross the boundary.
    environment.setNow(QDateTime(QDate(2026, 3, 14), QTime(12, 0, 5), Qt::UTC));
    WiFiMonitorOptions options = environment.options();
    // Both locals are captured by reference in the providers, so they are declared before the
    // monitor and outlive it.
    QList<LinkMinute> stored;
    int clears = 0;
    options.providers.storeLinkMinutes = [&stored](QList<LinkMinute> minutes) { stored += minutes; };
    options.providers.clearLinkHistory = [&clears] { ++clears; };
    WiFiMonitor monitor(std::move(options));

    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    environment.advanceClock(25);
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    QVERIFY(stored.isEmpty()); // the minute is still being filled
    environment.advanceClock(35);
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    // A minute is handed over by the first sample of a later one. It holds the two samples from
    // 12:00; the third already belongs to 12:01.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().networkName, u"Home"_s);
    QCOMPARE(stored.first().sampleCount, 2);

    // Pausing hands over the minute being filled: nothing waits for a sample that will not come.
    monitor.setEnabled(false);
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.last().sampleCount, 1);

    // Clearing forgets the minute being filled too.
    monitor.setEnabled(true);
    // Moves to 12:02:05, so that the next sample begins a new minute for clearLinkHistory() to
    // discard.
    environment.advanceClock(60);
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    monitor.clearLinkHistory();
    QCOMPARE(clears, 1);
    monitor.setEnabled(false);
    // Pausing would have handed over a third minute if clearing had left the partial one in place.
    QCOMPARE(stored.size(), 2);
}

// A request made while paused is dropped, not remembered. The second sample comes from enabling
// the monitor again, which asks for a refresh by itself.
void WiFiMonitorTest::pausedMonitorIgnoresRequests()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    monitor.start();
    settle();
    QCOMPARE(environment.samples->callCount(), 1);
    QVERIFY(environment.samples->answer(connectedSnapshot(u"Home"_s, environment.now())));
    settle();

    monitor.setEnabled(false);
    monitor.requestRefresh();
    settle();
    QCOMPARE(environment.samples->callCount(), 1);

    monitor.setEnabled(true);
    settle();
    QCOMPARE(environment.samples->callCount(), 2);
}

// The rows imply the choices 1, 2.5, 5, 10 and 30. The nearest one wins, and a tie goes to the
// smaller.
void WiFiMonitorTest::pollingIntervalSnapsToAnOption_data()
{
    QTest::addColumn<double>("requested");
    QTest::addColumn<double>("stored");
    QTest::addRow("an option stays") << 10.0 << 10.0;
    // 7.5 lies 2.5 away from both 5 and 10. The tie rows use values that a double holds exactly,
    // so the distances really are equal.
    QTest::addRow("7.5 ties to the smaller 5") << 7.5 << 5.0;
    QTest::addRow("1.75 ties to 1") << 1.75 << 1.0;
    QTest::addRow("20 ties to 10") << 20.0 << 10.0;
    // The distance is 0.5 to 2.5 and 2 to 5.
    QTest::addRow("3 is nearest 2.5") << 3.0 << 2.5;
    // The distance is 1.5 to 2.5 but 1 to 5, so this one rounds up.
    QTest::addRow("4 is nearest 5") << 4.0 << 5.0;
    // Values outside the range end up at the nearest end of it, so zero and negative numbers
    // cannot produce a zero or negative period.
    QTest::addRow("zero gives 1") << 0.0 << 1.0;
    QTest::addRow("negative gives 1") << -3.0 << 1.0;
    QTest::addRow("100 gives 30") << 100.0 << 30.0;
}

void WiFiMonitorTest::pollingIntervalSnapsToAnOption()
{
    QFETCH(double, requested);
    QFETCH(double, stored);
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    monitor.setPollingInterval(requested);
    QCOMPARE(monitor.pollingInterval(), stored);
    // The store receives the snapped value, not the requested one, so a restart reads back a valid
    // choice.
    QCOMPARE(environment.store->number(u"pollingInterval"_s), std::optional(stored));
}

void WiFiMonitorTest::changingIntervalWhileMonitoringRefreshesAtOnce()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    monitor.setPollingInterval(10); // not started: no refresh
    settle();
    QCOMPARE(environment.samples->callCount(), 0);

    monitor.start();
    settle();
    QCOMPARE(environment.samples->callCount(), 1);
    // The first cycle has to be finished: a refresh requested while it was still running would be
    // dropped, and the count below would stay at 1.
    QVERIFY(environment.samples->answer(connectedSnapshot(u"Home"_s, environment.now())));
    settle();

    monitor.setPollingInterval(30);
    settle();
    QCOMPARE(environment.samples->callCount(), 2);
}

void WiFiMonitorTest::networkSwitchShowsThatNetworksHistory()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    // Samples one network name through a chosen access point. The link rate serves as a marker
    // that shows which history a sample went to.
    const auto sampleOn = [&](const QString &bssid, qint64 linkRate) {
        WiFiSnapshot snapshot = connectedSnapshot(u"Office"_s, environment.now(), bssid);
        snapshot.linkRateMbps = linkRate;
        environment.advanceClock(1);
        refreshWith(environment, monitor, snapshot);
    };

    sampleOn(u"AA:00:00:00:00:01"_s, 100);
    sampleOn(u"AA:00:00:00:00:01"_s, 110);
    QCOMPARE(monitor.history().linkRate, (QList<double>{100, 110}));

    // The same name through another access point is another profile, with its own history.
    sampleOn(u"AA:00:00:00:00:02"_s, 200);
    QCOMPARE(monitor.history().linkRate, QList<double>{200});
    QCOMPARE(monitor.networkProfiles().size(), 2);

    // Back on the first access point, the new value is appended to the two kept from before, so
    // switching away did not reset that history.
    sampleOn(u"AA:00:00:00:00:01"_s, 120);
    QCOMPARE(monitor.history().linkRate, (QList<double>{100, 110, 120}));
    QCOMPARE(monitor.currentNetworkIdentifier()->bssid, std::optional(u"AA:00:00:00:00:01"_s));
}

void WiFiMonitorTest::samplesWithoutIdentityUseTheTransientHistory()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    // The "connected" text in place of a network name stands for a connection whose name is
    // unknown. The monitor must not take it for a real name and create a profile from it.
    WiFiSnapshot hidden = connectedSnapshot(Strings::text(Strings::wifiConnected), environment.now());
    hidden.linkRateMbps = 50;
    refreshWith(environment, monitor, hidden);
    refreshWith(environment, monitor, hidden);
    QCOMPARE(monitor.history().linkRate, (QList<double>{50, 50}));
    QVERIFY(monitor.networkProfiles().isEmpty());

    // A named network shows its own history; the transient one waits.
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    // 866 is the link rate that connectedSnapshot() fills in; the two values of 50 must not show
    // up here.
    QCOMPARE(monitor.history().linkRate, QList<double>{866});
    refreshWith(environment, monitor, hidden);
    // The transient history continues with its earlier values, since the visit to the named
    // network left it alone.
    QCOMPARE(monitor.history().linkRate, (QList<double>{50, 50, 50}));

    // An offline sample without identity empties the transient history.
    WiFiSnapshot offline = placeholderSnapshot(environment.now());
    refreshWith(environment, monitor, offline);
    QVERIFY(monitor.history().isEmpty());
    QVERIFY(monitor.transientHistory().isEmpty());
}

void WiFiMonitorTest::periodicScanStoresRecommendationsWithTheProfile()
{
    FakeMonitorEnvironment environment;
    // The profile is stored under "ssid:home": without an access point, the key is made from the
    // network name in lower case.
    WiFiNetworkProfile stored{.identifier = {u"Home"_s, std::nullopt}};
    // The scan below reports nothing for 6 GHz, so this value shows whether an earlier
    // recommendation survives a scan that says nothing about its band.
    stored.recommendedChannels.channelsByBand.insert(u"6 GHz"_s, {5});
    // Written before the monitor is created, so that the profile is there for it to load.
    environment.store->setData(u"networkProfiles"_s, *encodeNetworkProfiles({{u"ssid:home"_s, stored}}));
    environment.periodicScan->result.channels = {
        {.band = WiFiBand::TwoPointFourGHz, .channel = 1, .networkCount = 3, .strongestRSSI = -40, .averageRSSI = -60},
        {.band = WiFiBand::TwoPointFourGHz, .channel = 6, .networkCount = 1, .strongestRSSI = -70, .averageRSSI = -70},
    };
    WiFiMonitor monitor(environment.options());

    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    QCOMPARE(monitor.channelTraffic(), environment.periodicScan->result.channels);
    QCOMPARE(monitor.channelTrafficScannedAt(), std::optional(environment.now()));

    const WiFiNetworkProfile profile = monitor.networkProfiles().value(u"ssid:home"_s);
    QCOMPARE(profile.recommendedChannels.scannedAt, std::optional(environment.now()));
    // Channels 1 and 6 are occupied in the scan, which leaves 11. On 5 GHz the scan found no
    // networks and 36 and 40 are recommended, while 6 GHz keeps the stored 5.
    QCOMPARE(profile.recommendedChannels.channels(WiFiBand::TwoPointFourGHz), (QList<qint64>{11}));
    QCOMPARE(profile.recommendedChannels.channels(WiFiBand::FiveGHz), (QList<qint64>{36, 40}));
    QCOMPARE(profile.recommendedChannels.channels(WiFiBand::SixGHz), QList<qint64>{5});

    // What the store holds decodes to the same profiles.
    const auto reloaded = decodeNetworkProfiles(*environment.store->data(u"networkProfiles"_s));
    QVERIFY(reloaded);
    QCOMPARE(*reloaded, monitor.networkProfiles());
}

// Setters signal on assignment, not on change. At least the second call with the same value
// changes nothing, and it still has to be counted.
void WiFiMonitorTest::everyAssignmentNotifies()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    QSignalSpy enabledSpy(&monitor, &WiFiMonitor::isEnabledChanged);
    QSignalSpy snapshotSpy(&monitor, &WiFiMonitor::snapshotChanged);
    monitor.setEnabled(true);
    monitor.setEnabled(true);
    QCOMPARE(enabledSpy.count(), 2);

    // The clock stands still and the same snapshot is given twice, so the second signal cannot
    // come from a difference in the data.
    const WiFiSnapshot same = connectedSnapshot(u"Home"_s, environment.now());
    refreshWith(environment, monitor, same);
    refreshWith(environment, monitor, same);
    QCOMPARE(snapshotSpy.count(), 2);
}

// The unavailable text, white space and an empty string all have to count as having no local
// address.
void WiFiMonitorTest::missingLocalAddressShowsUnavailable_data()
{
    QTest::addColumn<QString>("localAddress");
    QTest::addRow("Unavailable") << unavailable();
    QTest::addRow("only white space") << u"  \n "_s;
    QTest::addRow("empty") << QString();
}

void WiFiMonitorTest::missingLocalAddressShowsUnavailable()
{
    QFETCH(QString, localAddress);
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    // Starts with a usable local address so that a lookup is already running when the address
    // disappears.
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    QCOMPARE(monitor.externalIPAddress(), fetching());

    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now(), std::nullopt, localAddress));
    QCOMPARE(monitor.externalIPAddress(), unavailable());
    // The lookup that was running is dropped when it answers.
    QVERIFY(environment.externalAddresses->answer(u"203.0.113.7"_s));
    settle();
    QCOMPARE(monitor.externalIPAddress(), unavailable());
    // Without a local address no further lookup is started; the one call is from the first
    // refresh.
    QCOMPARE(environment.externalAddresses->callCount(), 1);
}

// The clock does not move between the lookup and its answer, so the two minutes can be counted
// from either. At 119 s the known address is still used; at exactly 120 s a new lookup starts.
void WiFiMonitorTest::sameNetworkLooksUpOnceInTwoMinutes()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    QVERIFY(environment.externalAddresses->answer(u"203.0.113.7"_s));
    settle();
    QCOMPARE(monitor.externalIPAddress(), u"203.0.113.7"_s);

    environment.advanceClock(119);
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    QCOMPARE(environment.externalAddresses->callCount(), 1);

    environment.advanceClock(1);
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    QCOMPARE(environment.externalAddresses->callCount(), 2);
    // The known address stays on display while the new lookup runs.
    QCOMPARE(monitor.externalIPAddress(), u"203.0.113.7"_s);
}

// Five seconds is well within the two-minute wait, so it is the changed router address that causes
// this lookup. The old external address may not hold behind another router, so it is replaced by
// the fetching text instead of staying on display as it does on an unchanged network.
void WiFiMonitorTest::newRouterStartsALookupAndShowsFetching()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    QVERIFY(environment.externalAddresses->answer(u"203.0.113.7"_s));
    settle();

    environment.advanceClock(5);
    refreshWith(environment, monitor,
                connectedSnapshot(u"Home"_s, environment.now(), std::nullopt, u"192.168.1.20"_s, u"192.168.1.254"_s));
    QCOMPARE(environment.externalAddresses->callCount(), 2);
    QCOMPARE(monitor.externalIPAddress(), fetching());
    QVERIFY(environment.externalAddresses->answer(u"198.51.100.4"_s));
    settle();
    QCOMPARE(monitor.externalIPAddress(), u"198.51.100.4"_s);
}

// A failure does not start the two-minute wait: the next refresh, one second later, already tries
// again. Showing the fetching text at each retry would make the display flicker, so the
// unavailable text stays until a lookup succeeds.
void WiFiMonitorTest::failedLookupIsRetriedAtTheNextRefreshShowingUnavailable()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    // An answer without an address counts as a failure, and the loop below uses fail() for the
    // other kind. Both have to lead to the same result.
    QVERIFY(environment.externalAddresses->answer(std::nullopt));
    settle();
    QCOMPARE(monitor.externalIPAddress(), unavailable());

    // On a network where every lookup fails, the address reads "Unavailable", not "Fetching..."
    // most of the time.
    for (int retry = 2; retry <= 4; ++retry) {
        environment.advanceClock(1);
        refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
        QCOMPARE(environment.externalAddresses->callCount(), retry);
        QCOMPARE(monitor.externalIPAddress(), unavailable());
        environment.advanceClock(1);
        refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
        QCOMPARE(environment.externalAddresses->callCount(), retry); // one at a time
        QVERIFY(environment.externalAddresses->fail());
        settle();
        QCOMPARE(monitor.externalIPAddress(), unavailable());
    }

    // The fifth lookup succeeds, which shows that earlier failures do not keep a good address from
    // being shown.
    environment.advanceClock(1);
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    QVERIFY(environment.externalAddresses->answer(u"203.0.113.7"_s));
    settle();
    QCOMPARE(monitor.externalIPAddress(), u"203.0.113.7"_s);
}

// The refreshes come at 0 to 4 seconds. Restarting the lookup at each one would mean that an
// answer slower than the polling period could never be shown.
void WiFiMonitorTest::slowLookupOnTheSameNetworkIsNotRestarted()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    // A refresh every second while the first lookup takes longer than that.
    for (int second = 0; second < 5; ++second) {
        refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
        environment.advanceClock(1);
    }
    QCOMPARE(environment.externalAddresses->callCount(), 1);
    QCOMPARE(monitor.externalIPAddress(), fetching());

    QVERIFY(environment.externalAddresses->answer(u"203.0.113.7"_s));
    settle();
    QCOMPARE(monitor.externalIPAddress(), u"203.0.113.7"_s);
}

void WiFiMonitorTest::lookupThatNeverAnswersIsGivenUp()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    // The limit is taken from the monitor, so the test follows it if it changes. One second short
    // of it the first lookup is still waited for.
    environment.advanceClock(WiFiMonitor::externalIPLookupLimitSeconds - 1);
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    QCOMPARE(environment.externalAddresses->callCount(), 1);
    QCOMPARE(monitor.externalIPAddress(), fetching());

    environment.advanceClock(1);
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    QCOMPARE(environment.externalAddresses->callCount(), 2);
    // Giving up counts as a failure, so the unavailable text is shown even though the same refresh
    // has started a new lookup.
    QCOMPARE(monitor.externalIPAddress(), unavailable());

    // The abandoned lookup's late answer is dropped; the new one's is shown.
    QVERIFY(environment.externalAddresses->answer(u"192.0.2.1"_s));
    settle();
    QCOMPARE(monitor.externalIPAddress(), unavailable());
    QVERIFY(environment.externalAddresses->answer(u"203.0.113.7"_s));
    settle();
    QCOMPARE(monitor.externalIPAddress(), u"203.0.113.7"_s);
}

void WiFiMonitorTest::lookupCancelledByPauseIsRestartedOnResume()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    // Pausing cancels the lookup as well as the polling, but leaves the displayed text as it was.
    monitor.setEnabled(false);
    QVERIFY(environment.externalAddresses->answer(u"192.0.2.1"_s)); // the cancelled lookup's answer is dropped
    settle();
    QCOMPARE(monitor.externalIPAddress(), fetching());

    monitor.setEnabled(true);
    settle();
    // No request is made here: enabling the monitor has already asked for this sample.
    QVERIFY(environment.samples->answer(connectedSnapshot(u"Home"_s, environment.now())));
    settle();
    // The clock has not moved since the first lookup, so a cancelled one must not count towards
    // the two-minute wait, or resuming would start none.
    QCOMPARE(environment.externalAddresses->callCount(), 2);
    QVERIFY(environment.externalAddresses->answer(u"203.0.113.7"_s));
    settle();
    QCOMPARE(monitor.externalIPAddress(), u"203.0.113.7"_s);
}

void WiFiMonitorTest::quitSavesTheProfiles()
{
    // Declared first so that the directory outlives the store and the monitor that write into it.
    QTemporaryDir directory;
    const QString path = directory.filePath(u"pelorin.conf"_s);
    FakeMonitorEnvironment environment;
    WiFiMonitorOptions options = environment.options();
    // A store backed by a real file replaces the fake one, because the test is about what reaches
    // the disk.
    const std::shared_ptr<PreferencesStore> store = SettingsPreferencesStore::atPath(path);
    options.preferencesStore = store;
    WiFiMonitor monitor(options);
    refreshWith(environment, monitor, connectedSnapshot(u"Home"_s, environment.now()));
    // The refresh may have saved the profiles already. Removing them and flushing makes sure that
    // what is found after quitting was written by quitting.
    store->remove(u"networkProfiles"_s);
    store->flush();
    QVERIFY(!QSettings(path, QSettings::IniFormat).contains(u"networkProfiles"_s));

    // The application's own quit, as the footer's Quit button and a logout end it.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    QCOMPARE(QCoreApplication::exec(), 0);

    // Saved, and on disk at once: the store does not wait for its next timed write.
    const QSettings file(path, QSettings::IniFormat);
    const auto saved = decodeNetworkProfiles(file.value(u"networkProfiles"_s).toByteArray());
    QVERIFY(saved);
    QCOMPARE(saved->keys(), QStringList{u"ssid:home"_s});
    // The whole profile is compared with the one in memory, so saving must keep its contents and
    // not just its key.
    QCOMPARE(saved->value(u"ssid:home"_s), monitor.networkProfiles().value(u"ssid:home"_s));
}

void WiFiMonitorTest::historiesStaySmallOverALongRun_data()
{
    QTest::addColumn<QString>("history");
    QTest::addRow("a network's history") << u"network"_s;
    QTest::addRow("the history of a network without a name") << u"transient"_s;
    QTest::addRow("the speed-test history") << u"speed tests"_s;
}

// Checks memory as well as length. A list that drops old values at the front can have the right
// size while its reserved room keeps growing.
void WiFiMonitorTest::historiesStaySmallOverALongRun()
{
    // Weeks in the tray append to the same few histories, and the views read
    // each of them after every append: what each one holds must stay its bound.
    QFETCH(QString, history);
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    const WiFiSnapshot named = connectedSnapshot(u"Home"_s, environment.now());
    const WiFiSnapshot unnamed = connectedSnapshot(Strings::text(Strings::wifiConnected), environment.now());
    const SpeedTestSnapshot result{.testedAt = environment.now(), .downloadMbps = 90, .uploadMbps = 9,
                                   .serverName = u"Paris, FR"_s, .providerName = u"Measurement Lab"_s};
    // Has to exceed both history lengths, or the size checks below could not reach their bounds.
    constexpr int appends = 600;
    for (int append = 0; append < appends; ++append) {
        if (history == u"speed tests"_s)
            monitor.recordSpeedTestSnapshot(result);
        else
            refreshWith(environment, monitor, history == u"network"_s ? named : unnamed);
    }

    const auto room = [](qsizetype capacity) { return u"room for %1 items"_s.arg(capacity).toUtf8(); };
    if (history == u"speed tests"_s) {
        QCOMPARE(monitor.speedTestHistory().size(), speedTestHistoryLength);
        // Up to twice the length is accepted, since a list usually reserves more room than it
        // uses; growth with the number of appends would go past that.
        const qsizetype capacity = monitor.speedTestHistory().capacity();
        QVERIFY2(capacity <= 2 * speedTestHistoryLength, room(capacity).constData());
        // The remaining checks concern the metric series, which this row has not filled.
        return;
    }
    // value() returns a copy of the profile, and the const reference keeps the selected history
    // alive to the end of the test. Copies of a QList share their storage, so the capacity seen
    // here is that of the original list.
    const MetricHistory &kept = history == u"network"_s
        ? monitor.networkProfiles().value(u"ssid:home"_s).metricHistory
        : monitor.transientHistory();
    // The history on display has to be the very one checked below, whichever kind of network the
    // row uses.
    QCOMPARE(monitor.history(), kept);
    // Each sample adds to all five series, so they have to be trimmed together and end at the same
    // length. The loop goes over pointers so that the lists themselves are examined.
    for (const QList<double> *series : {&kept.linkRate, &kept.snr, &kept.signal, &kept.noise, &kept.ping}) {
        QCOMPARE(series->size(), metricHistoryLength);
        QVERIFY2(series->capacity() <= 2 * metricHistoryLength, room(series->capacity()).constData());
    }
}

// No display is needed, but the QCoreApplication created here is: quitSavesTheProfiles() runs and
// quits its event loop.
QTEST_GUILESS_MAIN(WiFiMonitorTest)
#include "tst_wifi_monitor.moc"
