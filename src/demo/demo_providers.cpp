// SPDX-License-Identifier: MIT
#include "demo_providers.h"

#include "default_providers.h"
#include "demo_scan_source.h"
#include "demo_speed_test.h"
#include "string_table.h"
#include "wifi_sampler.h"

#include <QDateTime>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/** Addresses from the ranges set aside for documentation, so nothing real is named. */
const QString demoLocalAddress = u"192.0.2.23"_s;
const QString demoRouterAddress = u"192.0.2.1"_s;
const QString demoExternalAddress = u"203.0.113.57"_s;
const QString demoInterfaceName = u"wlan0"_s;
/** The adapter the pinned-adapter demo is set to watch, which the demo radio is not. */
const QString demoPinnedInterfaceName = u"wlx00c0ca9a2b3d"_s;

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
    case DemoScenario::NoAdapter:
    case DemoScenario::PinnedAdapterMissing:
        break;
    }
    return {720 + 140 * drift(sampleIndex, 0.4), -57 + 8 * drift(sampleIndex, 1.1), -93 + 4 * drift(sampleIndex, 2.0),
            14 + 10 * drift(sampleIndex, 0.7)};
}

QString networkNameFor(DemoScenario scenario)
{
    if (scenario == DemoScenario::LongName)
        return u"Demo Network on the Fourth Floor, East Wing, Meeting Room 12"_s;
    return demoNetworkName();
}

/** The simulated radio: readings that drift from one sample to the next. */
class DemoInterfaceSource final : public WiFiInterfaceSource
{
public:
    explicit DemoInterfaceSource(DemoScenario scenario)
        : m_scenario(scenario)
    {
    }

    QList<WiFiAdapterState> adapters() override
    {
        if (m_scenario == DemoScenario::NoAdapter)
            return {};
        const bool isOn = m_scenario != DemoScenario::Offline;
        return {WiFiAdapterState{demoInterfaceName, isOn, isOn}};
    }

    std::optional<WiFiInterfaceReading> read(const QString &interfaceName) override
    {
        if (m_scenario == DemoScenario::NoAdapter || interfaceName != demoInterfaceName)
            return std::nullopt;
        if (m_scenario == DemoScenario::Offline)
            return WiFiInterfaceReading{.powerOn = false, .interfaceName = demoInterfaceName};
        m_readings = readingsFor(m_scenario, m_sampleIndex++);
        return WiFiInterfaceReading{
            .powerOn = true,
            .rssiValue = std::lround(m_readings.signalDBm),
            .noiseMeasurement = std::lround(m_readings.noiseDBm),
            .transmitRateMbps = m_readings.linkRateMbps,
            .wlanChannel = WiFiChannelRecord{36, WiFiBand::FiveGHz},
            .activePHYMode = int(WiFiPHYMode::IEEE80211ax),
            .interfaceName = demoInterfaceName,
            .ssid = networkNameFor(m_scenario),
            .bssid = u"02:00:5e:10:00:01"_s,
        };
    }

    /** The readings of the last sample, whose latency the demo router answers with. */
    [[nodiscard]] const LinkReadings &lastReadings() const { return m_readings; }

private:
    DemoScenario m_scenario;
    int m_sampleIndex = 0;
    LinkReadings m_readings{};
};

/** The simulated network around the radio: a router that answers, an address. */
WiFiSamplerProbes demoProbes(std::shared_ptr<DemoInterfaceSource> source)
{
    return WiFiSamplerProbes{
        .discoverRouterAddress = [](const QString &) { return std::optional(demoRouterAddress); },
        .measureRouterLatency = [source](QString) -> QCoro::Task<std::optional<double>> {
            co_return source->lastReadings().pingMS;
        },
        .localIPv4Address = [](const QString &) { return std::optional(demoLocalAddress); },
        .now = [] { return QDateTime::currentDateTimeUtc(); },
    };
}

QString pinnedDemoInterface(DemoScenario scenario)
{
    return scenario == DemoScenario::PinnedAdapterMissing ? demoPinnedInterfaceName : QString();
}

} // namespace

QString demoNetworkName()
{
    return u"Demo Network"_s;
}

std::shared_ptr<WiFiSampler> demoSampler(DemoScenario scenario)
{
    // The demo radio feeds the real sampler, so score, status and labels follow the real rules.
    auto source = std::make_shared<DemoInterfaceSource>(scenario);
    return std::make_shared<WiFiSampler>(source, demoProbes(source), pinnedDemoInterface(scenario));
}

WiFiMonitorProviders demoProviders(DemoScenario scenario)
{
    WiFiMonitorProviders providers;
    const QString pinnedInterface = pinnedDemoInterface(scenario);
    auto sampler = demoSampler(scenario);
    providers.sample = [sampler] { return sampler->sample(); };
    // The demo air feeds the real scan path: reading, aggregation and recommendations as on a real radio.
    auto listingCount = std::make_shared<std::atomic<int>>(0);
    addChannelProvidersFor(
        providers,
        [scenario, listingCount] { return std::make_unique<DemoScanSource>(scenario, demoInterfaceName, listingCount); },
        pinnedInterface);
    providers.externalIPAddress = [scenario]() -> QCoro::Task<std::optional<QString>> {
        if (scenario == DemoScenario::Offline || scenario == DemoScenario::NoAdapter
            || scenario == DemoScenario::PinnedAdapterMissing)
            co_return std::nullopt;
        co_return demoExternalAddress;
    };
    addDemoSpeedTestProviders(providers);
    return providers;
}
