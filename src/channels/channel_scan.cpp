// SPDX-License-Identifier: MIT
#include "channel_scan.h"

#include "channel_aggregation.h"
#include "channel_scan_report.h"
#include "channels_log.h"
#include "string_table.h"
#include "wifi_adapter.h"

#include <variant>

namespace {

WiFiChannelTrafficScan failedScan(const QString &errorMessage)
{
    return {{}, errorMessage};
}

/** The interface to scan with, or the scan that says why there is none. */
std::variant<WiFiScanInterface, WiFiChannelTrafficScan> interfaceToScan(WiFiScanSource &source,
                                                                        const QString &pinnedInterface)
{
    const QList<WiFiScanInterface> interfaces = source.interfaces();
    QList<WiFiAdapterState> adapters;
    for (const WiFiScanInterface &interface : interfaces)
        adapters.append(WiFiAdapterState{interface.name, interface.isPoweredOn, interface.isConnected});
    const std::optional<qsizetype> chosen = chooseWiFiAdapter(adapters, pinnedInterface);
    if (!chosen && pinnedInterface.isEmpty())
        return failedScan(Strings::text(Strings::wifiNoAdapterDescription));
    if (!chosen)
        return failedScan(Strings::format(Strings::wifiAdapterNotFoundDescription, {pinnedInterface}));
    if (!interfaces.at(*chosen).isPoweredOn)
        return failedScan(Strings::text(Strings::wifiTurnedOffShort));
    return interfaces.at(*chosen);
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

WiFiChannelTrafficScan scanChannelTraffic(WiFiScanSource &source, const QString &pinnedInterface)
{
    const auto interface = interfaceToScan(source, pinnedInterface);
    if (const auto *unavailable = std::get_if<WiFiChannelTrafficScan>(&interface))
        return *unavailable;
    return scanInterface(source, std::get<WiFiScanInterface>(interface));
}

FreshChannelTrafficScan scanFreshChannelTraffic(WiFiScanSource &source, const CancellationToken &cancellation,
                                                const QString &pinnedInterface, std::chrono::milliseconds timeout)
{
    const auto interface = interfaceToScan(source, pinnedInterface);
    if (const auto *unavailable = std::get_if<WiFiChannelTrafficScan>(&interface)) {
        qCDebug(lcChannels, "On-demand scan not started: %s", qUtf8Printable(unavailable->errorMessage.value_or(QString())));
        return {*unavailable, std::nullopt};
    }
    const auto &chosen = std::get<WiFiScanInterface>(interface);
    const FreshScanOutcome outcome = source.requestFreshScan(chosen, timeout, cancellation);
    qCDebug(lcChannels, "On-demand scan on %s: %s", qUtf8Printable(chosen.name),
            qUtf8Printable(freshScanOutcomeName(outcome)));
    return {scanInterface(source, chosen), outcome};
}
