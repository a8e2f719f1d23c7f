// SPDX-License-Identifier: MIT
#include "wifi_snapshot.h"

#include "string_table.h"

// Reads the band out of a snapshot's label, builds the offline snapshot, and tells a real local
// address from placeholder text.
WiFiBand WiFiSnapshot::band() const
{
    return wifiBandFromLabel(bandLabel).value_or(WiFiBand::Unknown);
}

WiFiSnapshot placeholderSnapshot(const QDateTime &capturedAt)
{
    const QString unavailable = Strings::text(Strings::wifiUnavailable);
    // The numeric fields left out keep their zero defaults, and pingMS stays empty.
    return WiFiSnapshot{
        .capturedAt = capturedAt,
        .interfaceName = Strings::text(Strings::wifiInterface),
        .networkName = Strings::text(Strings::wifiNotConnected),
        .bssid = std::nullopt,
        .localIPAddress = unavailable,
        .routerAddress = unavailable,
        .bandLabel = label(WiFiBand::Unknown),
        .channelLabel = QStringLiteral("--"),
        .phyLabel = QStringLiteral("--"),
        .status = ConnectionStatus::Offline,
        .statusDescription = Strings::text(Strings::wifiNoActiveLink),
    };
}

std::optional<QString> usableLocalIPAddress(const WiFiSnapshot &snapshot)
{
    const QString address = snapshot.localIPAddress.trimmed();
    // Compares with the table entry that placeholderSnapshot writes; if the two differed, the
    // placeholder text would pass as an address.
    if (address.isEmpty() || address == Strings::text(Strings::wifiUnavailable))
        return std::nullopt;
    return address;
}
