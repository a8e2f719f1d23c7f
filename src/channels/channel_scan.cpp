// SPDX-License-Identifier: MIT
#include "channel_scan.h"

#include "channel_aggregation.h"
#include "channels_log.h"
#include "string_table.h"

namespace {

WiFiChannelTrafficScan turnedOff()
{
    return {{}, Strings::text(Strings::wifiTurnedOffShort)};
}

std::optional<WiFiScanInterface> poweredInterface(WiFiScanSource &source)
{
    auto interface = source.defaultInterface();
    if (!interface || !interface->isPoweredOn)
        return std::nullopt;
    return interface;
}

WiFiChannelTrafficScan scanInterface(WiFiScanSource &source, const WiFiScanInterface &interface)
{
    const WiFiScanListing listing = source.listNetworks(interface);
    if (const auto *failure = std::get_if<WiFiScanFailure>(&listing)) {
        qCCritical(lcChannels, "Failed to scan nearby Wi-Fi networks: %s", qUtf8Printable(failure->description));
        return {{}, Strings::text(Strings::wifiScanFailed)};
    }
    const auto &networks = std::get<QList<ScannedNetwork>>(listing);
    qCDebug(lcChannels, "%s lists %lld networks", qUtf8Printable(interface.name), qlonglong(networks.size()));
    return {aggregateChannelTraffic(networks), std::nullopt};
}

} // namespace

WiFiChannelTrafficScan scanChannelTraffic(WiFiScanSource &source)
{
    const auto interface = poweredInterface(source);
    return interface ? scanInterface(source, *interface) : turnedOff();
}

FreshChannelTrafficScan scanFreshChannelTraffic(WiFiScanSource &source, const CancellationToken &cancellation,
                                                std::chrono::milliseconds timeout)
{
    const auto interface = poweredInterface(source);
    if (!interface)
        return {turnedOff(), std::nullopt};
    const FreshScanOutcome outcome = source.requestFreshScan(*interface, timeout, cancellation);
    return {scanInterface(source, *interface), outcome};
}
