// SPDX-License-Identifier: MIT
#include "wifi_labels.h"

#include "string_table.h"
#include "wifi_interface_reading.h"

QString bandLabel(const std::optional<WiFiChannelRecord> &channel)
{
    return rawValue(bandOfChannel(channel));
}

QString channelLabel(const std::optional<WiFiChannelRecord> &channel)
{
    if (!channel)
        return QStringLiteral("--");
    return Strings::format(Strings::wifiChannel, {channel->channelNumber});
}

QString phyLabel(int phyMode)
{
    switch (WiFiPHYMode(phyMode)) {
    case WiFiPHYMode::IEEE80211a:
        return QStringLiteral("802.11a");
    case WiFiPHYMode::IEEE80211b:
        return QStringLiteral("802.11b");
    case WiFiPHYMode::IEEE80211g:
        return QStringLiteral("802.11g");
    case WiFiPHYMode::IEEE80211n:
        return QStringLiteral("802.11n");
    case WiFiPHYMode::IEEE80211ac:
        return QStringLiteral("802.11ac");
    case WiFiPHYMode::IEEE80211ax:
        return Strings::text(Strings::wifiSix);
    case WiFiPHYMode::IEEE80211be:
        return Strings::text(Strings::wifiSeven);
    case WiFiPHYMode::None:
        break;
    }
    return QStringLiteral("--");
}
