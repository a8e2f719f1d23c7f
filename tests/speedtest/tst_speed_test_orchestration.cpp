// SPDX-License-Identifier: MIT
// The monitor's speed test: runs, results and history, refreshes, clearing, and fresh addresses for every test.
#include "fake_locate_server.h"
#include "fake_monitor_environment.h"
#include "fixture_tls.h"
#include "locate_client.h"
#include "ndt7_fixture_server.h"
#include "speed_test_run.h"
#include "string_table.h"
#include "timestamp.h"
#include "wifi_monitor.h"

#include <QNetworkAccessManager>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Both URLs carry the token in their query, so two servers for one machine differ when their
// tokens do. That lets the tests tell stored addresses from fresh ones: server("mlab1-a", "new")
// has access_token=new, while a call without a token gives access_token=old.
MLabServer server(const QString &machine, const QString &token = u"old"_s)
{
    return MLabServer{
        .machine = machine,
        .location = MLabLocation{.country = u"FR"_s, .city = machine},
        .urls = {u"wss://%1/ndt/v7/download?access_token=%2"_s.arg(machine, token),
                 u"wss://%1/ndt/v7/upload?access_token=%2"_s.arg(machine, token)},
    };
}

// The date, server and provider are fixed, so the download speed tells snapshots apart:
// snapshot(5) has 5 down and 0.5 up. The network name is left unset, which matters where the
// monitor fills it in.
SpeedTestSnapshot snapshot(double downloadMbps)
{
    return SpeedTestSnapshot{
        .testedAt = Timestamp::referenceDate().addDays(9000),
        .downloadMbps = downloadMbps,
        .uploadMbps = downloadMbps / 10,
        .serverName = u"Paris, FR"_s,
        .providerName = u"Measurement Lab"_s,
    };
}

// A missing key is decoded as empty bytes, and data that cannot be decoded becomes an empty list.
// An empty result therefore does not say which of these happened; check the key itself where that
// matters.
QList<SpeedTestSnapshot> storedHistory(const FakeMonitorEnvironment &environment)
{
    return decodeSpeedTestHistory(environment.store->data(u"speedTestHistory"_s).value_or(QByteArray()))
        .value_or(QList<SpeedTestSnapshot>());
}

// Keeps the picker's order but drops everything else in an option, so a comparison covers the
// order of the servers as well as their addresses.
QList<MLabServer> listedServers(const WiFiMonitor &monitor)
{
    QList<MLabServer> servers;
    for (const SpeedTestServerOption &option : monitor.availableSpeedTestServers())
        servers.append(option.server);
    return servers;
}

} // namespace

// Each test fills the store first, builds its own monitor on it, lets the start-up refresh come to
// rest and only then acts. The fakes record what the monitor asks for and give their answers when
// the test says so, which makes the states in between visible. The last test uses the real Locate
// client and test runner against fixture servers instead.
class SpeedTestOrchestrationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pressingRunTwiceStartsOneTest();
    void completedTestsKeepTheLastTen();
    void failedTestLeavesResultsAlone();
    void refreshFollowsItsRules_data();
    void refreshFollowsItsRules();
    void refreshDuringRefreshIsDropped();
    void clearDuringRunLetsTheRunFinish();
    void everyTestAsksLocateForFreshAddresses_data();
    void everyTestAsksLocateForFreshAddresses();
    void expiredTokensAreReplacedBeforeTheTest();
};

void SpeedTestOrchestrationTest::pressingRunTwiceStartsOneTest()
{
    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(environment.options());
    settle();
    QSignalSpy statusChanges(&monitor, &WiFiMonitor::speedTestStatusChanged);

    monitor.startSpeedTest();
    // Checked without settling: the status must already be running when startSpeedTest returns,
    // because that is what makes the second press below a no-op.
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::running(SpeedTestProgress{}));
    QCOMPARE(statusChanges.size(), 1);
    monitor.startSpeedTest();
    settle();
    // Both presses have had time to reach the runner by now, so a single entry shows that the
    // second one was dropped and not merely delayed.
    QCOMPARE(environment.speedTestRequests->servers.size(), 1);
    // Nothing listed: the engine locates the server itself, so the monitor does not ask first.
    QCOMPARE(environment.speedTestRequests->servers.first(), std::nullopt);
    QCOMPARE(environment.locates->callCount(), 1); // the start-up refresh only

    const SpeedTestProgress download{.phase = SpeedTestProgress::Phase::Download, .downloadMbps = 42,
                                     .serverName = u"Paris, FR"_s};
    // Progress reports change the status, never the history on show; the result does.
    QSignalSpy displayedHistoryChanges(&monitor, &WiFiMonitor::displayedSpeedTestHistoryChanged);
    // The same report is sent twice on purpose. Each one is announced, even with an unchanged
    // value: one signal from the start plus two from here make the three expected below.
    environment.speedTestRequests->lastProgressHandler(download);
    environment.speedTestRequests->lastProgressHandler(download);
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::running(download));
    QCOMPARE(statusChanges.size(), 3);
    QCOMPARE(displayedHistoryChanges.size(), 0);
    environment.speedTests->answer(SpeedTestStatus::completed(snapshot(42)));
    settle();
    QCOMPARE(monitor.speedTestStatus().kindName(), u"completed"_s);
    // At least one signal is required, not an exact number, so the monitor may announce the
    // history more than once for one result.
    QVERIFY(displayedHistoryChanges.size() >= 1);
    QCOMPARE(monitor.displayedSpeedTestHistory().size(), 1);

    monitor.startSpeedTest();
    // A finished run no longer blocks a new one. There is no settle here: with no servers listed,
    // the request reaches the runner within the call itself.
    QCOMPARE(environment.speedTestRequests->servers.size(), 2);
}

void SpeedTestOrchestrationTest::completedTestsKeepTheLastTen()
{
    FakeMonitorEnvironment environment;
    QList<SpeedTestSnapshot> earlier;
    // Ten entries fill the history to its limit, oldest first. The eleventh result pushes out
    // snapshot(1), so the first entry left is the one with 2.0 Mbps.
    for (int i = 1; i <= 10; ++i)
        earlier.append(snapshot(i));
    environment.store->setData(u"speedTestHistory"_s, *encodeSpeedTestHistory(earlier));
    WiFiMonitor monitor(environment.options());
    // The network has to be known before the result arrives, as the monitor puts its name on the
    // snapshot.
    monitor.handleNetworkChange(WiFiNetworkIdentifier{.ssid = u"Home"_s});
    settle();

    monitor.startSpeedTest();
    settle();
    environment.speedTests->answer(SpeedTestStatus::completed(snapshot(11)));
    settle();

    SpeedTestSnapshot newest = snapshot(11);
    // The runner's answer carries no network name, so the expected snapshot differs from it in
    // this one field. Status, history and store must all hold the completed version.
    newest.networkName = u"Home"_s;
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::completed(newest));
    QCOMPARE(monitor.speedTestHistory().size(), 10);
    QCOMPARE(monitor.speedTestHistory().first().downloadMbps, 2.0);
    QCOMPARE(monitor.speedTestHistory().last(), newest);
    QCOMPARE(storedHistory(environment), monitor.speedTestHistory());
    // The newest result is also kept by itself under its own key, apart from the history.
    QCOMPARE(decodeSpeedTestSnapshot(*environment.store->data(u"lastSpeedTest"_s)), newest);
    QCOMPARE(monitor.displayedSpeedTestHistory(), monitor.speedTestHistory());
}

void SpeedTestOrchestrationTest::failedTestLeavesResultsAlone()
{
    FakeMonitorEnvironment environment;
    // Only the last result is stored, without a history. The monitor must build a one-entry
    // history from it, which is why snapshot(5) is expected below.
    environment.store->setData(u"lastSpeedTest"_s, *encodeSpeedTestSnapshot(snapshot(5)));
    WiFiMonitor monitor(environment.options());
    settle();
    // Counted after start-up, so that writes made while loading are not blamed on the failed test.
    const int writesBefore = environment.store->writeCount();

    monitor.startSpeedTest();
    settle();
    environment.speedTests->answer(SpeedTestStatus::failed(u"Upload test failed before completion."_s));
    settle();

    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::failed(u"Upload test failed before completion."_s));
    QCOMPARE(monitor.speedTestHistory(), QList<SpeedTestSnapshot>{snapshot(5)});
    // A failure must not write at all; even storing the same values again would raise the count.
    QCOMPARE(environment.store->writeCount(), writesBefore);
    // With no completed status, the history table still shows the stored history.
    QCOMPARE(monitor.displayedSpeedTestHistory(), QList<SpeedTestSnapshot>{snapshot(5)});
}

// In the last two columns a default QVariant means that there is no message or no chosen machine.
// The rows differ in who asked for the refresh, what Locate answers, and what must be left
// afterwards.
void SpeedTestOrchestrationTest::refreshFollowsItsRules_data()
{
    QTest::addColumn<bool>("isUserInitiated");
    QTest::addColumn<LocateResult>("result");
    QTest::addColumn<QList<MLabServer>>("listed");
    QTest::addColumn<QVariant>("errorMessage");
    QTest::addColumn<QVariant>("preferredMachine");

    // These must match the servers that the test body stores, since the failing rows expect
    // exactly this list to survive.
    const QList<MLabServer> old{server(u"mlab1-old"_s), server(u"mlab2-old"_s)};
    const QList<MLabServer> fresh{server(u"mlab3-new"_s)};
    // The chosen machine is mlab2-old and the new list holds only mlab3-new, so the choice has
    // nothing left to point to.
    QTest::addRow("user refresh applies the new list and drops a machine it lacks")
        << true << LocateResult(fresh) << fresh << QVariant() << QVariant();
    // An empty list is a successful answer, not a failure: it replaces the old list, and without a
    // message. A failed refresh would have kept both the list and the choice.
    QTest::addRow("an empty list empties the picker and drops the choice")
        << false << LocateResult(QList<MLabServer>()) << QList<MLabServer>() << QVariant() << QVariant();
    QTest::addRow("user refresh failure shows its reason, keeps list and choice")
        << true << LocateResult(SpeedTestError{u"Busy"_s}) << old
        << QVariant(u"Couldn't refresh speed test servers: Busy"_s) << QVariant(u"mlab2-old"_s);
    // The error has no message of its own, so the fixed not-found sentence takes the place where
    // "Busy" stands in the row above.
    QTest::addRow("a failure without reason shows the not-found text")
        << true << LocateResult(SpeedTestError{}) << old
        << QVariant(u"Couldn't refresh speed test servers: M-Lab could not find a nearby test server."_s)
        << QVariant(u"mlab2-old"_s);
    QTest::addRow("a silent refresh drops its failure")
        << false << LocateResult(SpeedTestError{u"Busy"_s}) << old << QVariant() << QVariant(u"mlab2-old"_s);
}

void SpeedTestOrchestrationTest::refreshFollowsItsRules()
{
    QFETCH(bool, isUserInitiated);
    QFETCH(LocateResult, result);
    QFETCH(QList<MLabServer>, listed);
    QFETCH(QVariant, errorMessage);
    QFETCH(QVariant, preferredMachine);

    FakeMonitorEnvironment environment;
    environment.store->setData(u"cachedSpeedTestServers"_s, *encodeMLabServers({server(u"mlab1-old"_s), server(u"mlab2-old"_s)}));
    environment.store->setText(u"preferredSpeedTestServerMachine"_s, u"mlab2-old"_s);
    WiFiMonitor monitor(environment.options());
    settle(); // the start-up refresh fails quietly
    QCOMPARE(monitor.preferredSpeedTestServerMachine(), u"mlab2-old"_s);

    // Set only after start-up has settled, so that the start-up refresh cannot use up this result
    // or change the list before the refresh under test.
    environment.locates->answerEachCallWith(result);
    // Waits until the refresh has finished, list and store included, so the checks can follow
    // without settling.
    QCoro::waitFor(monitor.refreshSpeedTestServers(isUserInitiated));

    QCOMPARE(listedServers(monitor), listed);
    QCOMPARE(monitor.speedTestServerRefreshErrorMessage(),
             errorMessage.isNull() ? std::nullopt : std::optional(errorMessage.toString()));
    // What the panel reads: the machine, and whether there is one.
    QCOMPARE(monitor.property("hasPreferredSpeedTestServerMachine").toBool(), !preferredMachine.isNull());
    // Converting a null QVariant gives an empty string, so without a choice the property must read
    // as empty. Only the flag checked before it says outright that there is none.
    QCOMPARE(monitor.property("preferredSpeedTestServerMachine").toString(), preferredMachine.toString());
    // A dropped choice must be removed from the store. An empty string left under the key would
    // fail here, because it is not the same as no value.
    QCOMPARE(environment.store->text(u"preferredSpeedTestServerMachine"_s),
             preferredMachine.isNull() ? std::nullopt : std::optional(preferredMachine.toString()));
    // The value is dereferenced, so the key must exist in every row: an empty list is stored as an
    // empty list and its key is not removed.
    QCOMPARE(decodeCachedMLabServers(*environment.store->data(u"cachedSpeedTestServers"_s)), listed);
    QVERIFY(!monitor.isRefreshingSpeedTestServers());
}

void SpeedTestOrchestrationTest::refreshDuringRefreshIsDropped()
{
    FakeMonitorEnvironment environment;
    // Must come before the monitor is built, or the start-up refresh would be answered before it
    // could be caught in progress.
    environment.locates->holdEachCall();
    WiFiMonitor monitor(environment.options());
    settle(); // the start-up refresh is now waiting for Locate
    QVERIFY(monitor.isRefreshingSpeedTestServers());
    QCOMPARE(environment.locates->callCount(), 1);

    monitor.requestSpeedTestServerRefresh();
    // Returns although Locate has not answered yet. A dropped refresh ends at once; if it waited
    // for the one in progress, this line would block, as the answer is given only further down.
    QCoro::waitFor(monitor.refreshSpeedTestServers(true));
    QCOMPARE(environment.locates->callCount(), 1);

    QSignalSpy refreshing(&monitor, &WiFiMonitor::isRefreshingSpeedTestServersChanged);
    environment.locates->answer(QList<MLabServer>{server(u"mlab1-new"_s)});
    // The spy's wait counts only signals that arrive while it waits. The refresh therefore has to
    // finish from the event loop, not inside the answer call above.
    QVERIFY(refreshing.wait(1000));
    QVERIFY(!monitor.isRefreshingSpeedTestServers());
    QCOMPARE(listedServers(monitor), QList<MLabServer>{server(u"mlab1-new"_s)});
}

void SpeedTestOrchestrationTest::clearDuringRunLetsTheRunFinish()
{
    FakeMonitorEnvironment environment;
    environment.store->setData(u"speedTestHistory"_s, *encodeSpeedTestHistory({snapshot(1), snapshot(2)}));
    environment.store->setData(u"cachedSpeedTestServers"_s, *encodeMLabServers({server(u"mlab1-old"_s)}));
    environment.store->setText(u"preferredSpeedTestServerMachine"_s, u"mlab1-old"_s);
    WiFiMonitor monitor(environment.options());
    settle();

    monitor.startSpeedTest();
    settle();
    // Clearing resets what is shown and stored but does not cancel the run, whose handler and
    // answer are still used below.
    monitor.clearStoredSpeedTestData();
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::idle());
    QVERIFY(monitor.speedTestHistory().isEmpty());
    QVERIFY(monitor.availableSpeedTestServers().isEmpty());
    QCOMPARE(monitor.preferredSpeedTestServerMachine(), std::nullopt);
    // The keys must be gone, not merely hold empty values, so that nothing of the old data is read
    // at the next start.
    for (const QString &key : {u"lastSpeedTest"_s, u"speedTestHistory"_s, u"preferredSpeedTestServerMachine"_s,
                              u"cachedSpeedTestServers"_s})
        QVERIFY2(!environment.store->contains(key), qPrintable(key));

    const SpeedTestProgress upload{.phase = SpeedTestProgress::Phase::Upload, .downloadMbps = 9, .uploadMbps = 1};
    // The cleared status is idle, yet the next report from the run turns it back to running.
    environment.speedTestRequests->lastProgressHandler(upload);
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::running(upload));
    environment.speedTests->answer(SpeedTestStatus::completed(snapshot(9)));
    settle();
    // Only the new result is there: entries 1 and 2 must not return, neither from memory nor
    // through the write that stores the new one.
    QCOMPARE(monitor.speedTestHistory(), QList<SpeedTestSnapshot>{snapshot(9)});
    QCOMPARE(storedHistory(environment), QList<SpeedTestSnapshot>{snapshot(9)});
    QVERIFY(environment.store->contains(u"lastSpeedTest"_s));
}

// An empty preferred string means no choice, and an empty tested value means that the runner gets
// no server and has to locate one itself.
void SpeedTestOrchestrationTest::everyTestAsksLocateForFreshAddresses_data()
{
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<LocateResult>("fresh");
    QTest::addColumn<std::optional<MLabServer>>("tested");
    QTest::addColumn<QList<MLabServer>>("listedAfter");

    const QList<MLabServer> stored{server(u"mlab1-a"_s), server(u"mlab2-b"_s)};
    // The fresh list is in the reverse order of the stored one. That separates "first listed" from
    // "first fresh": without a preference the test must use mlab1-a, although mlab2-b leads the
    // fresh list.
    const QList<MLabServer> freshBoth{server(u"mlab2-b"_s, u"new"_s), server(u"mlab1-a"_s, u"new"_s)};
    const QList<MLabServer> freshOther{server(u"mlab9-z"_s, u"new"_s)};
    // The expected list is still the stored one, old tokens included. Fresh addresses for a known
    // machine go to the test alone and leave the picker as it was.
    QTest::addRow("preferred machine: its fresh addresses")
        << u"mlab2-b"_s << LocateResult(freshBoth) << std::optional(server(u"mlab2-b"_s, u"new"_s)) << stored;
    QTest::addRow("no preference: the first listed machine, fresh")
        << QString() << LocateResult(freshBoth) << std::optional(server(u"mlab1-a"_s, u"new"_s)) << stored;
    // No fresh server matches the choice, so the test takes the first one offered. Here the picker
    // does change, as it would otherwise lack the machine being tested.
    QTest::addRow("machine gone: the first fresh server, fresh list shown")
        << u"mlab2-b"_s << LocateResult(freshOther) << std::optional(server(u"mlab9-z"_s, u"new"_s)) << freshOther;
    QTest::addRow("Locate fails: the stored addresses")
        << u"mlab2-b"_s << LocateResult(SpeedTestError{u"offline"_s}) << std::optional(server(u"mlab2-b"_s)) << stored;
    QTest::addRow("fresh list empty: the engine locates itself")
        << QString() << LocateResult(QList<MLabServer>()) << std::optional<MLabServer>() << QList<MLabServer>();
}

void SpeedTestOrchestrationTest::everyTestAsksLocateForFreshAddresses()
{
    QFETCH(QString, preferred);
    QFETCH(LocateResult, fresh);
    QFETCH(std::optional<MLabServer>, tested);
    QFETCH(QList<MLabServer>, listedAfter);

    FakeMonitorEnvironment environment;
    environment.store->setData(u"cachedSpeedTestServers"_s, *encodeMLabServers({server(u"mlab1-a"_s), server(u"mlab2-b"_s)}));
    // Without a preference the key is not written at all, so the monitor starts with no choice and
    // not with an empty one.
    if (!preferred.isEmpty())
        environment.store->setText(u"preferredSpeedTestServerMachine"_s, preferred);
    WiFiMonitor monitor(environment.options());
    settle();
    // The start-up refresh has already called Locate, so the check below counts from here and
    // expects exactly one more call.
    const int requestsBefore = environment.locates->callCount();

    environment.locates->answerEachCallWith(fresh);
    monitor.startSpeedTest();
    settle();
    QCOMPARE(environment.locates->callCount(), requestsBefore + 1);
    QCOMPARE(environment.speedTestRequests->servers, QList<std::optional<MLabServer>>{tested});
    QCOMPARE(listedServers(monitor), listedAfter);
    // The runner has not been answered, so the run stays in progress. Asking Locate first, even
    // when that fails, must not show up as a progress step or an error.
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::running(SpeedTestProgress{}));
}

void SpeedTestOrchestrationTest::expiredTokensAreReplacedBeforeTheTest()
{
    // The server takes only tokens that Locate signed during this test, as M-Lab's expire about a
    // minute after they are signed; the stored list's token was signed long ago.
    auto issuedTokens = std::make_shared<QSet<QString>>();
    // Holds its own share of the token set, so a token issued later is seen by the check that the
    // server already has.
    const auto isFresh = [issuedTokens](const QUrl &url) {
        return issuedTokens->contains(QUrlQuery(url).queryItemValue(u"access_token"_s));
    };
    Ndt7FixtureServer ndt7(Ndt7ServerOptions{.testDuration = 500ms, .measurementInterval = 50ms, .acceptsURL = isFresh});
    FakeLocateServer locate;
    // Tokens are numbered from the size of the set: fresh-1, then fresh-2. Each is recorded before
    // the answer goes out, so the server knows it by the time a client connects, and both URLs of
    // one answer share it.
    const auto freshList = [&] {
        const QString token = u"fresh-%1"_s.arg(issuedTokens->size() + 1);
        issuedTokens->insert(token);
        const QString query = u"access_token=%1"_s.arg(token);
        return locateBody({{u"mlab1-lo0"_s, ndt7.downloadURL(query), ndt7.uploadURL(query)}});
    };

    SpeedTestSettings settings;
    settings.locateHost = locate.hostURL();
    // The fixture servers' certificates come from a test authority, which the client must be told
    // to accept.
    settings.additionalCACertificates = {FixtureTLS::caCertificate()};
    settings.timing.uploadDuration = 300ms;
    settings.timing.readerSilence = 300ms;
    settings.timing.readerGrace = 300ms;
    QNetworkAccessManager network;
    WiFiMonitorProviders providers;
    // The settings are copied here, so every change to them has to come before this line. The
    // network manager is only referenced; it is declared before the monitor and so outlives it.
    providers.fetchLocateResults = [&network, settings]() { return fetchLocateResults(&network, settings); };
    providers.runSpeedTest = [&network, settings](std::optional<MLabServer> server, SpeedTestProgressHandler onProgress,
                                                  CancellationToken) {
        return runSpeedTest(&network, settings, std::move(server), std::move(onProgress));
    };

    auto store = std::make_shared<InMemoryPreferencesStore>();
    // The token long-ago never enters the issued set, so a test that used the stored addresses
    // would be turned away.
    store->setData(u"cachedSpeedTestServers"_s, *encodeMLabServers({MLabServer{
        .machine = u"mlab1-lo0"_s,
        .urls = {ndt7.downloadURL(u"access_token=long-ago"_s), ndt7.uploadURL(u"access_token=long-ago"_s)}}}));
    // Any refresh before the responder is set gets this failure and keeps the stored list, so the
    // expired token is still there when the test starts.
    locate.setAnswer({.status = 503, .body = R"({"error":{"title":"Busy"}})"});
    WiFiMonitor monitor({.preferencesStore = store, .autoStart = false, .providers = providers});
    QTRY_VERIFY(!monitor.isRefreshingSpeedTestServers());

    // From here on each Locate request gets a newly issued token.
    locate.setResponder([&](const LocateRequestRecord &) { return LocateAnswer{.body = freshList()}; });
    monitor.startSpeedTest();
    QTRY_VERIFY_WITH_TIMEOUT(!monitor.speedTestStatus().isRunning(), 10000);
    QCOMPARE(monitor.speedTestStatus().kindName(), u"completed"_s);
    // One accepted connection for the download and one for the upload, both with a fresh token.
    QCOMPARE(ndt7.acceptedCount(), 2);
    QCOMPARE(monitor.speedTestHistory().size(), 1);
}

QTEST_GUILESS_MAIN(SpeedTestOrchestrationTest)
#include "tst_speed_test_orchestration.moc"
