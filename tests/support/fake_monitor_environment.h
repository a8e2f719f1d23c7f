// SPDX-License-Identifier: MIT
#pragma once

#include "pending_calls.h"
#include "settle.h"

#include "preferences_store.h"
#include "wifi_monitor.h"

#include <QDateTime>
#include <QList>

#include <memory>
#include <optional>

/** A snapshot of a connected link on `ssid`, for tests that need plausible readings. */
[[nodiscard]] WiFiSnapshot connectedSnapshot(const QString &ssid, const QDateTime &capturedAt,
                                             std::optional<QString> bssid = std::nullopt,
                                             const QString &localAddress = QStringLiteral("192.168.1.20"),
                                             const QString &router = QStringLiteral("192.168.1.1"));

/**
 * Everything a monitor reads from the outside, under the test's control: a
 * pending-call queue per asynchronous provider, the periodic scan's answer,
 * an in-memory preferences store and a clock that moves only when told.
 *
 * By default samples, external addresses, on-demand scans and speed tests
 * wait for the test; Locate answers at once that it is offline.
 */
class FakeMonitorEnvironment
{
public:
    FakeMonitorEnvironment();
    ~FakeMonitorEnvironment();
    FakeMonitorEnvironment(const FakeMonitorEnvironment &) = delete;
    FakeMonitorEnvironment &operator=(const FakeMonitorEnvironment &) = delete;

    /** Options for a monitor over these providers, this store and this clock. */
    [[nodiscard]] WiFiMonitorOptions options(bool autoStart = false) const;

    [[nodiscard]] QDateTime now() const { return *m_clock; }
    void setNow(const QDateTime &now) { *m_clock = now; }
    void advanceClock(double seconds) { *m_clock = m_clock->addMSecs(qint64(seconds * 1000)); }

    /** Stores `profiles` as an earlier run would have left them. */
    void storeProfiles(const NetworkProfileMap &profiles);

    /** The periodic scan: answered at once from here, and counted. */
    struct PeriodicScan
    {
        WiFiChannelTrafficScan result;
        int count = 0;
    };

    /** What each speed test was started with. */
    struct SpeedTestRequests
    {
        QList<std::optional<MLabServer>> servers;
        SpeedTestProgressHandler lastProgressHandler;
    };

    std::shared_ptr<InMemoryPreferencesStore> store;
    std::shared_ptr<PendingCalls<WiFiSnapshot>> samples;
    std::shared_ptr<PendingCalls<std::optional<QString>>> externalAddresses;
    std::shared_ptr<PeriodicScan> periodicScan;
    std::shared_ptr<PendingCalls<WiFiChannelTrafficScan>> onDemandScans;
    std::shared_ptr<PendingCalls<LocateResult>> locates;
    std::shared_ptr<PendingCalls<SpeedTestStatus>> speedTests;
    std::shared_ptr<SpeedTestRequests> speedTestRequests;

private:
    std::shared_ptr<QDateTime> m_clock;
};
