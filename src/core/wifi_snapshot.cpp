// SPDX-License-Identifier: MIT
#include "wifi_snapshot.h"

#include "string_table.h"
#include "wifi_band.h"

QVariant WiFiSnapshot::bssidValue() const
{
    return bssid ? QVariant(*bssid) : QVariant();
}

QVariant WiFiSnapshot::pingMSValue() const
{
    return pingMS ? QVariant(*pingMS) : QVariant();
}

WiFiSnapshot placeholderSnapshot(const QDateTime &capturedAt)
{
    const QString unavailable = Strings::text(Strings::wifiUnavailable);
    return WiFiSnapshot{
        .capturedAt = capturedAt,
        .interfaceName = Strings::text(Strings::wifiInterface),
        .networkName = Strings::text(Strings::wifiNotConnected),
        .bssid = std::nullopt,
        .localIPAddress = unavailable,
        .routerAddress = unavailable,
        .bandLabel = rawValue(WiFiBand::Unknown),
        .channelLabel = QStringLiteral("--"),
        .phyLabel = QStringLiteral("--"),
        .status = ConnectionStatus::Offline,
        .statusDescription = Strings::text(Strings::wifiNoActiveLink),
    };
}

std::optional<QString> usableLocalIPAddress(const WiFiSnapshot &snapshot)
{
    const QString address = snapshot.localIPAddress.trimmed();
    if (address.isEmpty() || address == Strings::text(Strings::wifiUnavailable))
        return std::nullopt;
    return address;
}
