// SPDX-License-Identifier: MIT
#include "fake_monitor_environment.h"

#include "string_table.h"
#include "timestamp.h"

using namespace Qt::StringLiterals;

WiFiSnapshot connectedSnapshot(const QString &ssid, const QDateTime &capturedAt, std::optional<QString> bssid,
                               const QString &localAddress, const QString &router)
{
    return WiFiSnapshot{
        .capturedAt = capturedAt,
        .interfaceName = u"wlan0"_s,
        .networkName = ssid,
        .bssid = std::move(bssid),
        .localIPAddress = localAddress,
        .routerAddress = router,
        .bandLabel = u"5 GHz"_s,
        .channelLabel = u"Ch 36"_s,
        .phyLabel = u"802.11ac"_s,
        .linkRateMbps = 866,
        .snr = 35,
        .signalDBm = -60,
        .noiseDBm = -95,
        .qualityScore = 80,
        .pingMS = 3.5,
        .status = ConnectionStatus::Good,
        .statusDescription = u"Stable link with 35 dB SNR"_s,
    };
}

FakeMonitorEnvironment::FakeMonitorEnvironment()
    : store(std::make_shared<InMemoryPreferencesStore>())
    , samples(std::make_shared<PendingCalls<WiFiSnapshot>>(placeholderSnapshot(Timestamp::referenceDate()),
                                                           placeholderSnapshot(Timestamp::referenceDate())))
    , externalAddresses(std::make_shared<PendingCalls<std::optional<QString>>>(std::nullopt, std::nullopt))
    , periodicScan(std::make_shared<PeriodicScan>())
    , onDemandScans(std::make_shared<PendingCalls<WiFiChannelTrafficScan>>(
          WiFiChannelTrafficScan{{}, Strings::text(Strings::wifiScanFailed)}, WiFiChannelTrafficScan{}))
    , locates(std::make_shared<PendingCalls<LocateResult>>(SpeedTestError{u"offline"_s}, SpeedTestError{u"ended"_s}))
    , speedTests(std::make_shared<PendingCalls<SpeedTestStatus>>(SpeedTestStatus::failed(u"offline"_s),
                                                                 SpeedTestStatus::failed(u"ended"_s)))
    , speedTestRequests(std::make_shared<SpeedTestRequests>())
    , m_clock(std::make_shared<QDateTime>(Timestamp::referenceDate().addDays(9000)))
{
    locates->answerEachCallWith(SpeedTestError{u"offline"_s});
}

FakeMonitorEnvironment::~FakeMonitorEnvironment()
{
    while (samples->cancel()) {
    }
    while (externalAddresses->cancel()) {
    }
    while (onDemandScans->cancel()) {
    }
    while (locates->cancel()) {
    }
    while (speedTests->cancel()) {
    }
}

WiFiMonitorOptions FakeMonitorEnvironment::options(bool autoStart) const
{
    WiFiMonitorProviders providers;
    providers.sample = [samples = samples] { return samples->call(); };
    providers.externalIPAddress = [addresses = externalAddresses] { return addresses->call(); };
    providers.scanChannelTraffic = [scan = periodicScan] {
        ++scan->count;
        return scan->result;
    };
    providers.scanChannelTrafficOnDemand = [scans = onDemandScans] { return scans->call(); };
    providers.fetchLocateResults = [locates = locates] { return locates->call(); };
    providers.runSpeedTest = [tests = speedTests, requests = speedTestRequests](
                                 std::optional<MLabServer> server, SpeedTestProgressHandler onProgress, CancellationToken) {
        requests->servers.append(server);
        requests->lastProgressHandler = std::move(onProgress);
        return tests->call();
    };
    return WiFiMonitorOptions{
        .preferencesStore = store,
        .autoStart = autoStart,
        .providers = providers,
        .now = [clock = m_clock] { return *clock; },
    };
}

void FakeMonitorEnvironment::storeProfiles(const NetworkProfileMap &profiles)
{
    store->setData(QString::fromLatin1(PreferenceKey::networkProfiles), *encodeNetworkProfiles(profiles));
}
