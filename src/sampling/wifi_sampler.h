// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_interface_reading.h"
#include "wifi_interface_source.h"
#include "wifi_snapshot.h"

#include <QCoroTask>

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

/**
 * Finds the router an interface reaches the network through (the platform
 * reads its routing table and DHCP lease); nothing when there is none.
 * Called on the sampling thread; may block briefly.
 */
using RouterAddressLookup = std::function<std::optional<QString>(const QString &interfaceName)>;

/** The probes a sample runs after reading the interface; tests replace them. */
struct WiFiSamplerProbes
{
    RouterAddressLookup discoverRouterAddress;
    std::function<QCoro::Task<std::optional<double>>(QString routerAddress)> measureRouterLatency;
    std::function<std::optional<QString>(const QString &interfaceName)> localIPv4Address;
    std::function<QDateTime()> now;

    /** The real ones around the platform's router lookup: TCP probe, getifaddrs, the wall clock. */
    [[nodiscard]] static WiFiSamplerProbes system(RouterAddressLookup discoverRouterAddress);
};

/**
 * The readings behind a snapshot, as data: each is absent where the snapshot
 * shows a fallback text ("Unavailable", "--", "Not connected") instead.
 */
struct WiFiSampleData
{
    /** False when the computer has no Wi-Fi adapter, or not the one the sampler is pinned to. */
    bool hasAdapter = false;
    /** False when there is no Wi-Fi interface or its radio is off. */
    bool isPoweredOn = false;
    /** True when the interface reports an access point's signal. */
    bool hasLink = false;
    std::optional<QString> interfaceName;
    std::optional<QString> ssid;
    std::optional<QString> localIPAddress;
    std::optional<QString> routerAddress;
    std::optional<WiFiChannelRecord> channel;
    WiFiPHYMode phyMode = WiFiPHYMode::None;

    friend bool operator==(const WiFiSampleData &, const WiFiSampleData &) = default;
};

/** One sample: the snapshot the views show and the readings it was made of. */
struct WiFiSample
{
    WiFiSnapshot snapshot;
    WiFiSampleData data;
};

/**
 * Takes one reading of the Wi-Fi link and turns it into a snapshot: the
 * interface's readings, the router and its latency, the local address, the
 * quality score and the status. Keeps no state between samples and never
 * fails: whatever is missing becomes a fallback text or an absent value.
 *
 * Each sample chooses the adapter afresh (`chooseWiFiAdapter`): the one
 * named `pinnedInterface` when that is set, else the one the user is
 * connected through.
 */
class WiFiSampler
{
public:
    WiFiSampler(std::shared_ptr<WiFiInterfaceSource> source, WiFiSamplerProbes probes, QString pinnedInterface = {});

    /**
     * One snapshot. Reads the interface and finds the router on the calling
     * thread; waits for the latency probe without blocking it. The task holds
     * what it needs, so the sampler may go away while it runs.
     */
    [[nodiscard]] QCoro::Task<WiFiSnapshot> sample() const;
    /** The same sample with its readings as data, for scripts. */
    [[nodiscard]] QCoro::Task<WiFiSample> sampleWithData() const;

private:
    std::shared_ptr<WiFiInterfaceSource> m_source;
    WiFiSamplerProbes m_probes;
    QString m_pinnedInterface;
};

/** What a sample reports for a radio that is off. */
[[nodiscard]] WiFiSnapshot poweredOffSnapshot(const QDateTime &capturedAt);
/** What a sample reports on a computer without any Wi-Fi adapter: the powered-off look, named for that. */
[[nodiscard]] WiFiSnapshot noAdapterSnapshot(const QDateTime &capturedAt);
/** What a sample reports when the adapter it is pinned to is not there; it names that adapter. */
[[nodiscard]] WiFiSnapshot adapterNotFoundSnapshot(const QDateTime &capturedAt, const QString &pinnedInterface);
