// SPDX-License-Identifier: MIT
#include "default_providers.h"

#include "channel_scan.h"
#include "nl80211_scan.h"
#include "on_demand_scan.h"

#include <memory>

void addChannelProviders(WiFiMonitorProviders &providers, const QString &pinnedInterface)
{
    addChannelProvidersFor(providers, [] { return std::make_unique<Nl80211ScanSource>(); }, pinnedInterface);
}

void addChannelProvidersFor(WiFiMonitorProviders &providers,
                            std::function<std::unique_ptr<WiFiScanSource>()> makeSource,
                            const QString &pinnedInterface)
{
    // The periodic scan reads the cached results: cheap enough for the main thread.
    providers.scanChannelTraffic = [makeSource, pinnedInterface] {
        const std::unique_ptr<WiFiScanSource> source = makeSource();
        return scanChannelTraffic(*source, pinnedInterface);
    };
    const auto scanner = std::make_shared<OnDemandChannelScanner>(makeSource, pinnedInterface);
    providers.scanChannelTrafficOnDemand = [scanner]() -> QCoro::Task<WiFiChannelTrafficScan> {
        // A named task, not a temporary of the co_await: GCC 12 destroys those twice.
        QCoro::Task<FreshChannelTrafficScan> scanning = scanner->scan();
        const FreshChannelTrafficScan fresh = co_await scanning;
        co_return fresh.scan;
    };
}
