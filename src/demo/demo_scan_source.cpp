// SPDX-License-Identifier: MIT
#include "demo_scan_source.h"

#include <QThread>

#include <cmath>

namespace {

struct DemoNetwork
{
    WiFiChannelRecord channel;
    qint64 signalDBm;
};

/** The air around the demo: busy 2.4 GHz channels, a quieter 5 GHz, one 6 GHz neighbour. */
constexpr DemoNetwork demoNetworks[] = {
    {{1, WiFiBand::TwoPointFourGHz}, -48},
    {{1, WiFiBand::TwoPointFourGHz}, -71},
    {{6, WiFiBand::TwoPointFourGHz}, -52},
    {{6, WiFiBand::TwoPointFourGHz}, -66},
    {{6, WiFiBand::TwoPointFourGHz}, -79},
    {{11, WiFiBand::TwoPointFourGHz}, -63},
    // Channel 13 is allowed in much of the world but has no bar: counted, never drawn.
    {{13, WiFiBand::TwoPointFourGHz}, -82},
    {{36, WiFiBand::FiveGHz}, -45}, // the demo's own access point
    {{36, WiFiBand::FiveGHz}, -69},
    {{52, WiFiBand::FiveGHz}, -77},
    {{149, WiFiBand::FiveGHz}, -68},
    {{149, WiFiBand::FiveGHz}, -81},
    {{5, WiFiBand::SixGHz}, -72},
};

/** A few dBm of wander, different for each network. */
qint64 wander(int listing, int network)
{
    const double t = listing;
    return std::lround(2.5 * std::sin(t * 0.9 + network * 1.7) + 1.0 * std::sin(t * 0.37 + network * 0.6));
}

} // namespace

DemoScanSource::DemoScanSource(DemoScenario scenario, QString interfaceName,
                               std::shared_ptr<std::atomic<int>> listingCount)
    : m_scenario(scenario)
    , m_interfaceName(std::move(interfaceName))
    , m_listingCount(std::move(listingCount))
{
}

QList<WiFiScanInterface> DemoScanSource::interfaces()
{
    if (m_scenario == DemoScenario::NoAdapter)
        return {};
    const bool isOn = m_scenario != DemoScenario::Offline;
    return {WiFiScanInterface{m_interfaceName, 3, isOn, isOn}};
}

WiFiScanListing DemoScanSource::listNetworks(const WiFiScanInterface &)
{
    const int listing = m_listingCount->fetch_add(1);
    QList<ScannedNetwork> networks;
    int index = 0;
    for (const DemoNetwork &network : demoNetworks) {
        networks.append({network.channel, network.signalDBm + wander(listing, index)});
        ++index;
    }
    return networks;
}

FreshScanOutcome DemoScanSource::requestFreshScan(const WiFiScanInterface &, std::chrono::milliseconds timeout,
                                                  const CancellationToken &cancellation)
{
    // The radio sweeps the channels for a moment; a newer press or a pause calls it off.
    const auto duration = std::min(freshScanDuration, timeout);
    constexpr std::chrono::milliseconds step{50};
    for (std::chrono::milliseconds waited{0}; waited < duration; waited += step) {
        if (cancellation.isCancelled())
            return FreshScanOutcome::Cancelled;
        QThread::msleep(step.count());
    }
    return FreshScanOutcome::ResultsArrived;
}
