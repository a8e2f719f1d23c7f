// SPDX-License-Identifier: MIT
// The monitor's speed test: runs, results and history, refreshes, clearing, and fresh addresses for every test.
#include "fake_locate_server.h"
#include "fixture_tls.h"
#include "locate_client.h"
#include "ndt7_fixture_server.h"
#include "speed_test_run.h"
#include "string_table.h"
#include "timestamp.h"
#include "wifi_monitor.h"

#include <QCoroFuture>

#include <QElapsedTimer>
#include <QFuture>
#include <QNetworkAccessManager>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <deque>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

MLabServer server(const QString &machine, const QString &token = u"old"_s)
{
    return MLabServer{
        .machine = machine,
        .location = MLabLocation{.country = u"FR"_s, .city = machine},
        .urls = {u"wss://%1/ndt/v7/download?access_token=%2"_s.arg(machine, token),
                 u"wss://%1/ndt/v7/upload?access_token=%2"_s.arg(machine, token)},
    };
}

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

/**
 * Speed-test providers whose answers the test controls: runs stay pending
 * until the test ends them, and Locate answers whatever the test set, or
 * waits when told to.
 */
struct FakeSpeedTestProviders
{
    struct State
    {
        QList<std::optional<MLabServer>> runServers;
        std::deque<QPromise<SpeedTestStatus>> pendingRuns;
        SpeedTestProgressHandler lastHandler;
        int locateRequests = 0;
        LocateResult locateResult = SpeedTestError{u"offline"_s};
        bool isLocateHeld = false;
        std::deque<QPromise<LocateResult>> pendingLocates;
    };

    std::shared_ptr<InMemoryPreferencesStore> store = std::make_shared<InMemoryPreferencesStore>();
    std::shared_ptr<State> state = std::make_shared<State>();

    ~FakeSpeedTestProviders()
    {
        while (endRun(SpeedTestStatus::failed(u"ended"_s))) {
        }
        while (answerLocate(SpeedTestError{u"ended"_s})) {
        }
    }

    [[nodiscard]] WiFiMonitorOptions options() const
    {
        WiFiMonitorProviders providers;
        providers.runSpeedTest = [shared = state](std::optional<MLabServer> server,
                                                  SpeedTestProgressHandler onProgress) -> QCoro::Task<SpeedTestStatus> {
            shared->runServers.append(server);
            shared->lastHandler = onProgress;
            QPromise<SpeedTestStatus> promise;
            QFuture<SpeedTestStatus> future = promise.future();
            promise.start();
            shared->pendingRuns.push_back(std::move(promise));
            co_return co_await future;
        };
        providers.fetchLocateResults = [shared = state]() -> QCoro::Task<LocateResult> {
            ++shared->locateRequests;
            if (!shared->isLocateHeld)
                co_return shared->locateResult;
            QPromise<LocateResult> promise;
            QFuture<LocateResult> future = promise.future();
            promise.start();
            shared->pendingLocates.push_back(std::move(promise));
            co_return co_await future;
        };
        return WiFiMonitorOptions{.preferencesStore = store, .autoStart = false, .providers = providers};
    }

    bool endRun(const SpeedTestStatus &status)
    {
        if (state->pendingRuns.empty())
            return false;
        auto promise = std::move(state->pendingRuns.front());
        state->pendingRuns.pop_front();
        promise.addResult(status);
        promise.finish();
        return true;
    }

    bool answerLocate(const LocateResult &result)
    {
        if (state->pendingLocates.empty())
            return false;
        auto promise = std::move(state->pendingLocates.front());
        state->pendingLocates.pop_front();
        promise.addResult(result);
        promise.finish();
        return true;
    }

    [[nodiscard]] QList<SpeedTestSnapshot> storedHistory() const
    {
        return decodeSpeedTestHistory(store->data(u"speedTestHistory"_s).value_or(QByteArray())).value_or(QList<SpeedTestSnapshot>());
    }
};

/** Lets the monitor's start-up work (its silent refresh) run. */
void settle()
{
    QTest::qWait(20);
}

QList<MLabServer> listedServers(const WiFiMonitor &monitor)
{
    QList<MLabServer> servers;
    for (const SpeedTestServerOption &option : monitor.availableSpeedTestServers())
        servers.append(option.server);
    return servers;
}

} // namespace

class TestSpeedTestOrchestration : public QObject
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

void TestSpeedTestOrchestration::pressingRunTwiceStartsOneTest()
{
    FakeSpeedTestProviders fakes;
    WiFiMonitor monitor(fakes.options());
    settle();
    QSignalSpy statusChanges(&monitor, &WiFiMonitor::speedTestStatusChanged);

    monitor.startSpeedTest();
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::running(SpeedTestProgress{}));
    QCOMPARE(statusChanges.size(), 1);
    monitor.startSpeedTest();
    settle();
    QCOMPARE(fakes.state->runServers.size(), 1);
    // Nothing listed: the engine locates the server itself, so the monitor does not ask first.
    QCOMPARE(fakes.state->runServers.first(), std::nullopt);
    QCOMPARE(fakes.state->locateRequests, 1); // the start-up refresh only

    const SpeedTestProgress download{.phase = SpeedTestProgress::Phase::Download, .downloadMbps = 42,
                                     .serverName = u"Paris, FR"_s};
    fakes.state->lastHandler(download);
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::running(download));
    fakes.endRun(SpeedTestStatus::completed(snapshot(42)));
    settle();
    QCOMPARE(monitor.speedTestStatus().kindName(), u"completed"_s);

    monitor.startSpeedTest();
    QCOMPARE(fakes.state->runServers.size(), 2);
}

void TestSpeedTestOrchestration::completedTestsKeepTheLastTen()
{
    FakeSpeedTestProviders fakes;
    QList<SpeedTestSnapshot> earlier;
    for (int i = 1; i <= 10; ++i)
        earlier.append(snapshot(i));
    fakes.store->setData(u"speedTestHistory"_s, *encodeSpeedTestHistory(earlier));
    WiFiMonitor monitor(fakes.options());
    monitor.handleNetworkChange(WiFiNetworkIdentifier{.ssid = u"Home"_s});
    settle();

    monitor.startSpeedTest();
    settle();
    fakes.endRun(SpeedTestStatus::completed(snapshot(11)));
    settle();

    SpeedTestSnapshot newest = snapshot(11);
    newest.networkName = u"Home"_s;
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::completed(newest));
    QCOMPARE(monitor.speedTestHistory().size(), 10);
    QCOMPARE(monitor.speedTestHistory().first().downloadMbps, 2.0);
    QCOMPARE(monitor.speedTestHistory().last(), newest);
    QCOMPARE(fakes.storedHistory(), monitor.speedTestHistory());
    QCOMPARE(decodeSpeedTestSnapshot(*fakes.store->data(u"lastSpeedTest"_s)), newest);
    QCOMPARE(monitor.displayedSpeedTestHistory(), monitor.speedTestHistory());
}

void TestSpeedTestOrchestration::failedTestLeavesResultsAlone()
{
    FakeSpeedTestProviders fakes;
    fakes.store->setData(u"lastSpeedTest"_s, *encodeSpeedTestSnapshot(snapshot(5)));
    WiFiMonitor monitor(fakes.options());
    settle();
    const int writesBefore = fakes.store->writeCount();

    monitor.startSpeedTest();
    settle();
    fakes.endRun(SpeedTestStatus::failed(u"Upload test failed before completion."_s));
    settle();

    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::failed(u"Upload test failed before completion."_s));
    QCOMPARE(monitor.speedTestHistory(), QList<SpeedTestSnapshot>{snapshot(5)});
    QCOMPARE(fakes.store->writeCount(), writesBefore);
    // With no completed status, the history table still shows the stored history.
    QCOMPARE(monitor.displayedSpeedTestHistory(), QList<SpeedTestSnapshot>{snapshot(5)});
}

void TestSpeedTestOrchestration::refreshFollowsItsRules_data()
{
    QTest::addColumn<bool>("isUserInitiated");
    QTest::addColumn<LocateResult>("result");
    QTest::addColumn<QList<MLabServer>>("listed");
    QTest::addColumn<QVariant>("errorMessage");
    QTest::addColumn<QVariant>("preferredMachine");

    const QList<MLabServer> old{server(u"mlab1-old"_s), server(u"mlab2-old"_s)};
    const QList<MLabServer> fresh{server(u"mlab3-new"_s)};
    QTest::addRow("user refresh applies the new list and drops a machine it lacks")
        << true << LocateResult(fresh) << fresh << QVariant() << QVariant();
    QTest::addRow("an empty list empties the picker and drops the choice")
        << false << LocateResult(QList<MLabServer>()) << QList<MLabServer>() << QVariant() << QVariant();
    QTest::addRow("user refresh failure shows its reason, keeps list and choice")
        << true << LocateResult(SpeedTestError{u"Busy"_s}) << old
        << QVariant(u"Couldn't refresh speed test servers: Busy"_s) << QVariant(u"mlab2-old"_s);
    QTest::addRow("a failure without reason shows the not-found text")
        << true << LocateResult(SpeedTestError{}) << old
        << QVariant(u"Couldn't refresh speed test servers: M-Lab could not find a nearby test server."_s)
        << QVariant(u"mlab2-old"_s);
    QTest::addRow("a silent refresh drops its failure")
        << false << LocateResult(SpeedTestError{u"Busy"_s}) << old << QVariant() << QVariant(u"mlab2-old"_s);
}

void TestSpeedTestOrchestration::refreshFollowsItsRules()
{
    QFETCH(bool, isUserInitiated);
    QFETCH(LocateResult, result);
    QFETCH(QList<MLabServer>, listed);
    QFETCH(QVariant, errorMessage);
    QFETCH(QVariant, preferredMachine);

    FakeSpeedTestProviders fakes;
    fakes.store->setData(u"cachedSpeedTestServers"_s, *encodeMLabServers({server(u"mlab1-old"_s), server(u"mlab2-old"_s)}));
    fakes.store->setText(u"preferredSpeedTestServerMachine"_s, u"mlab2-old"_s);
    WiFiMonitor monitor(fakes.options());
    settle(); // the start-up refresh fails quietly
    QCOMPARE(monitor.preferredSpeedTestServerMachine(), u"mlab2-old"_s);

    fakes.state->locateResult = result;
    QCoro::waitFor(monitor.refreshSpeedTestServers(isUserInitiated));

    QCOMPARE(listedServers(monitor), listed);
    QCOMPARE(monitor.speedTestServerRefreshErrorMessage(),
             errorMessage.isNull() ? std::nullopt : std::optional(errorMessage.toString()));
    QCOMPARE(monitor.property("preferredSpeedTestServerMachine"), preferredMachine);
    QCOMPARE(fakes.store->text(u"preferredSpeedTestServerMachine"_s),
             preferredMachine.isNull() ? std::nullopt : std::optional(preferredMachine.toString()));
    QCOMPARE(decodeCachedMLabServers(*fakes.store->data(u"cachedSpeedTestServers"_s)), listed);
    QVERIFY(!monitor.isRefreshingSpeedTestServers());
}

void TestSpeedTestOrchestration::refreshDuringRefreshIsDropped()
{
    FakeSpeedTestProviders fakes;
    fakes.state->isLocateHeld = true;
    WiFiMonitor monitor(fakes.options());
    settle(); // the start-up refresh is now waiting for Locate
    QVERIFY(monitor.isRefreshingSpeedTestServers());
    QCOMPARE(fakes.state->locateRequests, 1);

    monitor.requestSpeedTestServerRefresh();
    QCoro::waitFor(monitor.refreshSpeedTestServers(true));
    QCOMPARE(fakes.state->locateRequests, 1);

    QSignalSpy refreshing(&monitor, &WiFiMonitor::isRefreshingSpeedTestServersChanged);
    fakes.answerLocate(QList<MLabServer>{server(u"mlab1-new"_s)});
    QVERIFY(refreshing.wait(1000));
    QVERIFY(!monitor.isRefreshingSpeedTestServers());
    QCOMPARE(listedServers(monitor), QList<MLabServer>{server(u"mlab1-new"_s)});
}

void TestSpeedTestOrchestration::clearDuringRunLetsTheRunFinish()
{
    FakeSpeedTestProviders fakes;
    fakes.store->setData(u"speedTestHistory"_s, *encodeSpeedTestHistory({snapshot(1), snapshot(2)}));
    fakes.store->setData(u"cachedSpeedTestServers"_s, *encodeMLabServers({server(u"mlab1-old"_s)}));
    fakes.store->setText(u"preferredSpeedTestServerMachine"_s, u"mlab1-old"_s);
    WiFiMonitor monitor(fakes.options());
    settle();

    monitor.startSpeedTest();
    settle();
    monitor.clearStoredSpeedTestData();
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::idle());
    QVERIFY(monitor.speedTestHistory().isEmpty());
    QVERIFY(monitor.availableSpeedTestServers().isEmpty());
    QCOMPARE(monitor.preferredSpeedTestServerMachine(), std::nullopt);
    for (const QString &key : {u"lastSpeedTest"_s, u"speedTestHistory"_s, u"preferredSpeedTestServerMachine"_s,
                              u"cachedSpeedTestServers"_s})
        QVERIFY2(!fakes.store->contains(key), qPrintable(key));

    const SpeedTestProgress upload{.phase = SpeedTestProgress::Phase::Upload, .downloadMbps = 9, .uploadMbps = 1};
    fakes.state->lastHandler(upload);
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::running(upload));
    fakes.endRun(SpeedTestStatus::completed(snapshot(9)));
    settle();
    QCOMPARE(monitor.speedTestHistory(), QList<SpeedTestSnapshot>{snapshot(9)});
    QCOMPARE(fakes.storedHistory(), QList<SpeedTestSnapshot>{snapshot(9)});
    QVERIFY(fakes.store->contains(u"lastSpeedTest"_s));
}

void TestSpeedTestOrchestration::everyTestAsksLocateForFreshAddresses_data()
{
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<LocateResult>("fresh");
    QTest::addColumn<std::optional<MLabServer>>("tested");
    QTest::addColumn<QList<MLabServer>>("listedAfter");

    const QList<MLabServer> stored{server(u"mlab1-a"_s), server(u"mlab2-b"_s)};
    const QList<MLabServer> freshBoth{server(u"mlab2-b"_s, u"new"_s), server(u"mlab1-a"_s, u"new"_s)};
    const QList<MLabServer> freshOther{server(u"mlab9-z"_s, u"new"_s)};
    QTest::addRow("preferred machine: its fresh addresses")
        << u"mlab2-b"_s << LocateResult(freshBoth) << std::optional(server(u"mlab2-b"_s, u"new"_s)) << stored;
    QTest::addRow("no preference: the first listed machine, fresh")
        << QString() << LocateResult(freshBoth) << std::optional(server(u"mlab1-a"_s, u"new"_s)) << stored;
    QTest::addRow("machine gone: the first fresh server, fresh list shown")
        << u"mlab2-b"_s << LocateResult(freshOther) << std::optional(server(u"mlab9-z"_s, u"new"_s)) << freshOther;
    QTest::addRow("Locate fails: the stored addresses")
        << u"mlab2-b"_s << LocateResult(SpeedTestError{u"offline"_s}) << std::optional(server(u"mlab2-b"_s)) << stored;
    QTest::addRow("fresh list empty: the engine locates itself")
        << QString() << LocateResult(QList<MLabServer>()) << std::optional<MLabServer>() << QList<MLabServer>();
}

void TestSpeedTestOrchestration::everyTestAsksLocateForFreshAddresses()
{
    QFETCH(QString, preferred);
    QFETCH(LocateResult, fresh);
    QFETCH(std::optional<MLabServer>, tested);
    QFETCH(QList<MLabServer>, listedAfter);

    FakeSpeedTestProviders fakes;
    fakes.store->setData(u"cachedSpeedTestServers"_s, *encodeMLabServers({server(u"mlab1-a"_s), server(u"mlab2-b"_s)}));
    if (!preferred.isEmpty())
        fakes.store->setText(u"preferredSpeedTestServerMachine"_s, preferred);
    WiFiMonitor monitor(fakes.options());
    settle();
    const int requestsBefore = fakes.state->locateRequests;

    fakes.state->locateResult = fresh;
    monitor.startSpeedTest();
    settle();
    QCOMPARE(fakes.state->locateRequests, requestsBefore + 1);
    QCOMPARE(fakes.state->runServers, QList<std::optional<MLabServer>>{tested});
    QCOMPARE(listedServers(monitor), listedAfter);
    QCOMPARE(monitor.speedTestStatus(), SpeedTestStatus::running(SpeedTestProgress{}));
}

void TestSpeedTestOrchestration::expiredTokensAreReplacedBeforeTheTest()
{
    // Tokens live 2 s, as M-Lab's live about a minute; the stored list was signed long ago.
    auto issuedAt = std::make_shared<QElapsedTimer>();
    issuedAt->start();
    const auto isFresh = [issuedAt](const QUrl &url) {
        const qint64 token = QUrlQuery(url).queryItemValue(u"access_token"_s).toLongLong();
        return token > 0 && issuedAt->elapsed() - token < 2000;
    };
    Ndt7FixtureServer ndt7(Ndt7ServerOptions{.testDuration = 500ms, .measurementInterval = 50ms, .acceptsURL = isFresh});
    FakeLocateServer locate;
    const auto freshList = [&] {
        const QString query = u"access_token=%1"_s.arg(qMax<qint64>(1, issuedAt->elapsed()));
        return locateBody({{u"mlab1-lo0"_s, ndt7.downloadURL(query), ndt7.uploadURL(query)}});
    };

    SpeedTestSettings settings;
    settings.locateHost = locate.hostURL();
    settings.additionalCACertificates = {FixtureTLS::caCertificate()};
    settings.timing.uploadDuration = 300ms;
    settings.timing.readerSilence = 300ms;
    settings.timing.readerGrace = 300ms;
    QNetworkAccessManager network;
    WiFiMonitorProviders providers;
    providers.fetchLocateResults = [&network, settings]() { return fetchLocateResults(&network, settings); };
    providers.runSpeedTest = [&network, settings](std::optional<MLabServer> server, SpeedTestProgressHandler onProgress) {
        return runSpeedTest(&network, settings, std::move(server), std::move(onProgress));
    };

    auto store = std::make_shared<InMemoryPreferencesStore>();
    store->setData(u"cachedSpeedTestServers"_s, *encodeMLabServers({MLabServer{
        .machine = u"mlab1-lo0"_s,
        .urls = {ndt7.downloadURL(u"access_token=1"_s), ndt7.uploadURL(u"access_token=1"_s)}}}));
    locate.setAnswer({.status = 503, .body = R"({"error":{"title":"Busy"}})"});
    WiFiMonitor monitor({.preferencesStore = store, .autoStart = false, .providers = providers});
    QTRY_VERIFY(!monitor.isRefreshingSpeedTestServers());
    QTest::qWait(2100); // every token of the stored list has expired

    locate.setResponder([&](const LocateRequestRecord &) { return LocateAnswer{.body = freshList()}; });
    monitor.startSpeedTest();
    QTRY_VERIFY_WITH_TIMEOUT(!monitor.speedTestStatus().isRunning(), 10000);
    QCOMPARE(monitor.speedTestStatus().kindName(), u"completed"_s);
    QCOMPARE(ndt7.acceptedCount(), 2);
    QCOMPARE(monitor.speedTestHistory().size(), 1);
}

QTEST_GUILESS_MAIN(TestSpeedTestOrchestration)
#include "tst_speed_test_orchestration.moc"
