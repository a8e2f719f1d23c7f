// SPDX-License-Identifier: MIT
#include "demo_providers.h"

#include "string_table.h"

#include <QDateTime>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/** Addresses from the ranges set aside for documentation, so nothing real is named. */
const QString demoLocalAddress = u"192.0.2.23"_s;
const QString demoRouterAddress = u"192.0.2.1"_s;
const QString demoExternalAddress = u"203.0.113.57"_s;

struct LinkReadings
{
    double linkRateMbps;
    double signalDBm;
    double noiseDBm;
    std::optional<double> pingMS;
};

/** A smooth wander around zero made of two slow waves, different for each `seed`. */
double drift(int sampleIndex, double seed)
{
    const double t = sampleIndex;
    return std::sin(t * 0.37 + seed) * 0.6 + std::sin(t * 0.11 + seed * 2.3) * 0.4;
}

LinkReadings readingsFor(DemoScenario scenario, int sampleIndex)
{
    switch (scenario) {
    case DemoScenario::Excellent:
        return {1201 + 40 * drift(sampleIndex, 0.4), -44 + 4 * drift(sampleIndex, 1.1), -94 + 2 * drift(sampleIndex, 2.0),
                3.2 + 1.5 * drift(sampleIndex, 0.7)};
    case DemoScenario::NoLatency:
        return {585 + 90 * drift(sampleIndex, 0.4), -61 + 6 * drift(sampleIndex, 1.1), -92 + 3 * drift(sampleIndex, 2.0),
                std::nullopt};
    case DemoScenario::Live:
    case DemoScenario::LongName:
    case DemoScenario::Offline:
        break;
    }
    return {720 + 140 * drift(sampleIndex, 0.4), -57 + 8 * drift(sampleIndex, 1.1), -93 + 4 * drift(sampleIndex, 2.0),
            14 + 10 * drift(sampleIndex, 0.7)};
}

ConnectionStatus statusFor(qint64 qualityScore)
{
    if (qualityScore >= 80)
        return ConnectionStatus::Excellent;
    if (qualityScore >= 60)
        return ConnectionStatus::Good;
    if (qualityScore >= 40)
        return ConnectionStatus::Fair;
    return ConnectionStatus::Poor;
}

QString descriptionFor(ConnectionStatus status, qint64 snr, qint64 signalDBm)
{
    switch (status) {
    case ConnectionStatus::Excellent:
        return Strings::text(Strings::statusExcellentFallback);
    case ConnectionStatus::Good:
        return Strings::format(Strings::statusGoodFormat, {snr});
    case ConnectionStatus::Fair:
        return Strings::format(Strings::statusFairFormat, {signalDBm});
    case ConnectionStatus::Poor:
    case ConnectionStatus::Offline:
        break;
    }
    return Strings::text(Strings::statusPoorDescription);
}

WiFiSnapshot offlineSnapshot(const QDateTime &now)
{
    WiFiSnapshot snapshot = placeholderSnapshot(now);
    snapshot.networkName = Strings::text(Strings::wifiTurnedOff);
    snapshot.statusDescription = Strings::text(Strings::wifiEnableForStats);
    return snapshot;
}

WiFiSnapshot sampleFor(DemoScenario scenario, int sampleIndex, const QDateTime &now)
{
    if (scenario == DemoScenario::Offline)
        return offlineSnapshot(now);

    const LinkReadings readings = readingsFor(scenario, sampleIndex);
    const qint64 signalDBm = std::lround(readings.signalDBm);
    const qint64 noiseDBm = std::lround(readings.noiseDBm);
    const qint64 snr = signalDBm - noiseDBm;
    const qint64 linkRateMbps = std::lround(readings.linkRateMbps);
    // A plausible blend of signal, SNR and rate; the demo needs no more than that.
    const double signalPart = std::clamp((signalDBm + 90) / 60.0, 0.0, 1.0);
    const double snrPart = std::clamp(snr / 50.0, 0.0, 1.0);
    const double ratePart = std::clamp(linkRateMbps / 900.0, 0.0, 1.0);
    const qint64 qualityScore = std::lround(100 * (0.45 * signalPart + 0.35 * snrPart + 0.2 * ratePart));
    const ConnectionStatus status = statusFor(qualityScore);

    QString networkName = demoNetworkName();
    if (scenario == DemoScenario::LongName)
        networkName = u"Demo Network on the Fourth Floor, East Wing, Meeting Room 12"_s;

    return WiFiSnapshot{
        .capturedAt = now,
        .interfaceName = u"wlan0"_s,
        .networkName = networkName,
        .bssid = u"02:00:5e:10:00:01"_s,
        .localIPAddress = demoLocalAddress,
        .routerAddress = demoRouterAddress,
        .bandLabel = u"5 GHz"_s,
        .channelLabel = Strings::format(Strings::wifiChannel, {qint64(36)}),
        .phyLabel = u"802.11ax"_s,
        .linkRateMbps = linkRateMbps,
        .snr = snr,
        .signalDBm = signalDBm,
        .noiseDBm = noiseDBm,
        .qualityScore = qualityScore,
        .pingMS = readings.pingMS,
        .status = status,
        .statusDescription = descriptionFor(status, snr, signalDBm),
    };
}

WiFiChannelTrafficScan demoScan(DemoScenario scenario)
{
    if (scenario == DemoScenario::Offline)
        return {{}, Strings::text(Strings::wifiTurnedOffShort)};
    const auto row = [](const char *band, qint64 channel, qint64 count, qint64 strongest, qint64 average) {
        return WiFiChannelTraffic{QLatin1StringView(band), channel, count, strongest, average};
    };
    return {{
        row("2.4 GHz", 1, 4, -48, -67),
        row("2.4 GHz", 6, 7, -52, -71),
        row("2.4 GHz", 11, 3, -63, -74),
        row("5 GHz", 36, 2, -57, -63),
        row("5 GHz", 44, 1, -76, -76),
        row("5 GHz", 149, 3, -69, -78),
    }, std::nullopt};
}

} // namespace

QString demoNetworkName()
{
    return u"Demo Network"_s;
}

WiFiMonitorProviders demoProviders(DemoScenario scenario)
{
    WiFiMonitorProviders providers;
    auto sampleCount = std::make_shared<int>(0);
    providers.sample = [scenario, sampleCount]() -> QCoro::Task<WiFiSnapshot> {
        co_return sampleFor(scenario, (*sampleCount)++, QDateTime::currentDateTimeUtc());
    };
    providers.scanChannelTraffic = [scenario] { return demoScan(scenario); };
    providers.scanChannelTrafficOnDemand = [scenario]() -> QCoro::Task<WiFiChannelTrafficScan> {
        co_return demoScan(scenario);
    };
    providers.externalIPAddress = [scenario]() -> QCoro::Task<std::optional<QString>> {
        if (scenario == DemoScenario::Offline)
            co_return std::nullopt;
        co_return demoExternalAddress;
    };
    return providers;
}
