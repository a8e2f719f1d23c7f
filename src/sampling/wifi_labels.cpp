// SPDX-License-Identifier: MIT
#include "wifi_labels.h"

#include "enum_labels.h"
#include "string_table.h"
#include "wifi_interface_reading.h"

QString bandLabel(const std::optional<WiFiChannelRecord> &channel)
{
    return label(bandOfChannel(channel));
}

QString channelLabel(const std::optional<WiFiChannelRecord> &channel)
{
    if (!channel)
        return QStringLiteral("--");
    return Strings::format(Strings::wifiChannel, {channel->channelNumber});
}

std::optional<QString> phyModeName(int phyMode)
{
    static constexpr EnumLabel<WiFiPHYMode> names[] = {
        {WiFiPHYMode::IEEE80211a, u"802.11a"},   {WiFiPHYMode::IEEE80211b, u"802.11b"},
        {WiFiPHYMode::IEEE80211g, u"802.11g"},   {WiFiPHYMode::IEEE80211n, u"802.11n"},
        {WiFiPHYMode::IEEE80211ac, u"802.11ac"}, {WiFiPHYMode::IEEE80211ax, u"802.11ax"},
        {WiFiPHYMode::IEEE80211be, u"802.11be"},
    };
    const QString name = labelIn(names, WiFiPHYMode(phyMode));
    return name.isEmpty() ? std::nullopt : std::optional(name);
}

QString phyLabel(int phyMode)
{
    // The two newest generations go by their Wi-Fi Alliance names, which may be translated.
    if (WiFiPHYMode(phyMode) == WiFiPHYMode::IEEE80211ax)
        return Strings::text(Strings::wifiSix);
    if (WiFiPHYMode(phyMode) == WiFiPHYMode::IEEE80211be)
        return Strings::text(Strings::wifiSeven);
    return phyModeName(phyMode).value_or(QStringLiteral("--"));
}
