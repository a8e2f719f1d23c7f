// SPDX-License-Identifier: MIT
#include "wifi_adapter.h"

#include <algorithm>

// Picks an adapter by running ordered searches over one list, each giving the index of its first
// match, so the list order settles ties. With wlan0 powered on but not connected and wlan1
// connected, the result is 1.
std::optional<qsizetype> chooseWiFiAdapter(const QList<WiFiAdapterState> &adapters, const QString &pinnedName)
{
    const auto indexWhere = [&adapters](auto predicate) -> std::optional<qsizetype> {
        const auto found = std::find_if(adapters.cbegin(), adapters.cend(), predicate);
        if (found == adapters.cend())
            return std::nullopt;
        return found - adapters.cbegin();
    };
    // Returns even when the search finds nothing, which keeps the fallbacks below from replacing a
    // pinned adapter.
    if (!pinnedName.isEmpty())
        return indexWhere([&pinnedName](const WiFiAdapterState &adapter) { return adapter.name == pinnedName; });
    if (const auto connected = indexWhere([](const WiFiAdapterState &adapter) { return adapter.isConnected; }))
        return connected;
    if (const auto poweredOn = indexWhere([](const WiFiAdapterState &adapter) { return adapter.isPoweredOn; }))
        return poweredOn;
    if (adapters.isEmpty())
        return std::nullopt;
    return 0;
}
