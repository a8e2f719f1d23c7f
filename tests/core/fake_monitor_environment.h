// SPDX-License-Identifier: MIT
#pragma once

#include "preferences_store.h"
#include "timestamp.h"
#include "wifi_monitor.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <deque>
#include <memory>

/** A snapshot of a connected link on `ssid`, for tests that need plausible readings. */
inline WiFiSnapshot connectedSnapshot(const QString &ssid, const QDateTime &capturedAt,
                                      std::optional<QString> bssid = std::nullopt,
                                      const QString &localAddress = QStringLiteral("192.168.1.20"),
                                      const QString &router = QStringLiteral("192.168.1.1"))
{
    return WiFiSnapshot{
        .capturedAt = capturedAt,
        .interfaceName = QStringLiteral("wlan0"),
        .networkName = ssid,
        .bssid = std::move(bssid),
        .localIPAddress = localAddress,
        .routerAddress = router,
        .bandLabel = QStringLiteral("5 GHz"),
        .channelLabel = QStringLiteral("Ch 36"),
        .phyLabel = QStringLiteral("802.11ac"),
        .linkRateMbps = 866,
        .snr = 35,
        .signalDBm = -60,
        .noiseDBm = -95,
        .qualityScore = 80,
        .pingMS = 3.5,
        .status = ConnectionStatus::Good,
        .statusDescription = QStringLiteral("Stable link with 35 dB SNR"),
    };
}

/**
 * Providers whose answers a test controls: samples and external addresses are
 * pending until the test releases them, so a test can hold a cycle in flight.
 * A fake clock stands in for the wall clock.
 */
class FakeMonitorEnvironment
{
public:
    FakeMonitorEnvironment()
        : store(std::make_shared<InMemoryPreferencesStore>())
        , clock(std::make_shared<QDateTime>(Timestamp::referenceDate().addDays(9000)))
        , state(std::make_shared<State>())
    {
    }

    WiFiMonitorOptions options(bool autoStart = false) const
    {
        WiFiMonitorProviders providers;
        auto shared = state;
        providers.sample = [shared]() -> QCoro::Task<WiFiSnapshot> {
            ++shared->sampleRequests;
            QPromise<WiFiSnapshot> promise;
            QFuture<WiFiSnapshot> future = promise.future();
            promise.start();
            shared->pendingSamples.push_back(std::move(promise));
            co_return co_await future;
        };
        providers.scanChannelTraffic = [shared] {
            ++shared->scanRequests;
            return shared->scanResult;
        };
        providers.scanChannelTrafficOnDemand = [shared]() -> QCoro::Task<WiFiChannelTrafficScan> {
            ++shared->onDemandScanRequests;
            QPromise<WiFiChannelTrafficScan> promise;
            QFuture<WiFiChannelTrafficScan> future = promise.future();
            promise.start();
            shared->pendingOnDemandScans.push_back(std::move(promise));
            co_return co_await future;
        };
        providers.externalIPAddress = [shared]() -> QCoro::Task<std::optional<QString>> {
            ++shared->addressRequests;
            QPromise<std::optional<QString>> promise;
            QFuture<std::optional<QString>> future = promise.future();
            promise.start();
            shared->pendingAddresses.push_back(std::move(promise));
            co_return co_await future;
        };
        providers.fetchLocateResults = [shared]() -> QCoro::Task<LocateResult> {
            ++shared->locateRequests;
            co_return shared->locateResult;
        };
        return WiFiMonitorOptions{
            .preferencesStore = store,
            .autoStart = autoStart,
            .providers = providers,
            .now = [clock = clock] { return *clock; },
        };
    }

    // Answer whatever is still pending, so no task waits on a promise that vanished.
    ~FakeMonitorEnvironment()
    {
        while (deliverSample(placeholderSnapshot(now()))) {
        }
        while (deliverAddress(std::nullopt)) {
        }
        while (deliverOnDemandScan({})) {
        }
    }
    FakeMonitorEnvironment(const FakeMonitorEnvironment &) = delete;
    FakeMonitorEnvironment &operator=(const FakeMonitorEnvironment &) = delete;

    void advanceClock(double seconds) { *clock = clock->addMSecs(qint64(seconds * 1000)); }
    [[nodiscard]] QDateTime now() const { return *clock; }

    /** Answers the oldest pending sample request; false when none is pending. */
    bool deliverSample(const WiFiSnapshot &snapshot)
    {
        if (state->pendingSamples.empty())
            return false;
        auto promise = std::move(state->pendingSamples.front());
        state->pendingSamples.pop_front();
        promise.addResult(snapshot);
        promise.finish();
        return true;
    }

    bool deliverAddress(const std::optional<QString> &address)
    {
        if (state->pendingAddresses.empty())
            return false;
        auto promise = std::move(state->pendingAddresses.front());
        state->pendingAddresses.pop_front();
        promise.addResult(address);
        promise.finish();
        return true;
    }

    bool deliverOnDemandScan(const WiFiChannelTrafficScan &scan)
    {
        if (state->pendingOnDemandScans.empty())
            return false;
        auto promise = std::move(state->pendingOnDemandScans.front());
        state->pendingOnDemandScans.pop_front();
        promise.addResult(scan);
        promise.finish();
        return true;
    }

    struct State
    {
        int sampleRequests = 0;
        int scanRequests = 0;
        int onDemandScanRequests = 0;
        int addressRequests = 0;
        int locateRequests = 0;
        WiFiChannelTrafficScan scanResult;
        LocateResult locateResult = SpeedTestError{QStringLiteral("offline")};
        std::deque<QPromise<WiFiSnapshot>> pendingSamples;
        std::deque<QPromise<std::optional<QString>>> pendingAddresses;
        std::deque<QPromise<WiFiChannelTrafficScan>> pendingOnDemandScans;
    };

    std::shared_ptr<InMemoryPreferencesStore> store;
    std::shared_ptr<QDateTime> clock;
    std::shared_ptr<State> state;
};
