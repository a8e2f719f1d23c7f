// SPDX-License-Identifier: MIT
#include "nl80211_scan_parse.h"

#include "wifi_channel.h"

#include <QSet>

namespace {

/** What a GET_SCAN dump reply carries that an entry is read from. */
constexpr auto scanResultPolicy = Netlink::policy<NL80211_ATTR_MAX>({
    {NL80211_ATTR_BSS, Netlink::nestedPolicy},
});

// Describes the attributes nested in NL80211_ATTR_BSS. The signal is signed but passes as u32,
// which has the same width; parseScanResult() restores the sign.
constexpr auto bssPolicy = Netlink::policy<NL80211_BSS_MAX>({
    {NL80211_BSS_BSSID, Netlink::macAddressPolicy},
    {NL80211_BSS_FREQUENCY, Netlink::u32Policy},
    {NL80211_BSS_SIGNAL_MBM, Netlink::u32Policy},
    {NL80211_BSS_SEEN_MS_AGO, Netlink::u32Policy},
    {NL80211_BSS_LAST_SEEN_BOOTTIME, Netlink::u64Policy},
});

} // namespace

// Checks the outer attributes first, then unpacks the nested BSS. A field the kernel left out
// stays empty in the entry, and it is up to the later steps to decide whether the entry is usable
// without it.
std::optional<Nl80211BssEntry> parseScanResult(const Netlink::Nl80211Attributes &attributes)
{
    const Netlink::Nl80211Attributes checked = Netlink::checked(attributes, scanResultPolicy);
    std::array<nlattr *, NL80211_BSS_MAX + 1> bss;
    if (!Netlink::parseNested(bss, checked[NL80211_ATTR_BSS], bssPolicy))
        return std::nullopt;
    Nl80211BssEntry entry;
    entry.bssid = Netlink::macAddress(bss[NL80211_BSS_BSSID]);
    entry.frequencyMHz = Netlink::u32(bss[NL80211_BSS_FREQUENCY]);
    // The cast brings back the sign: 4294961796 becomes -5500 mBm.
    if (const auto signal = Netlink::u32(bss[NL80211_BSS_SIGNAL_MBM]))
        entry.signalMBm = std::int32_t(*signal);
    entry.seenMSAgo = Netlink::u32(bss[NL80211_BSS_SEEN_MS_AGO]);
    entry.lastSeenBoottimeNS = Netlink::u64(bss[NL80211_BSS_LAST_SEEN_BOOTTIME]);
    return entry;
}

std::optional<std::uint64_t> bssAgeMS(const Nl80211BssEntry &entry, std::uint64_t nowBoottimeNS)
{
    if (entry.seenMSAgo)
        return *entry.seenMSAgo;
    if (entry.lastSeenBoottimeNS) {
        // A timestamp from the future (another clock) counts as just now.
        const std::uint64_t seen = *entry.lastSeenBoottimeNS;
        // Comparing first keeps the unsigned subtraction from wrapping. With now at 5,000,000,000
        // ns and seen at 2,000,000,000 ns the age is 3000 ms.
        return seen >= nowBoottimeNS ? 0 : (nowBoottimeNS - seen) / 1'000'000;
    }
    return std::nullopt;
}

std::optional<ScannedNetwork> scannedNetworkFromBss(const Nl80211BssEntry &entry, std::uint64_t nowBoottimeNS)
{
    if (!entry.signalMBm)
        return std::nullopt;
    // An age of exactly 60000 ms still passes and 60001 does not. An entry of unknown age is kept.
    if (const auto age = bssAgeMS(entry, nowBoottimeNS); age && *age > std::uint64_t(maximumBssAge.count()))
        return std::nullopt;

    ScannedNetwork network;
    // mBm / 100, truncated toward zero like the kernel's own dBm reading.
    network.rssiDBm = *entry.signalMBm / 100;
    // A network whose frequency is missing or unknown is still returned, with its channel left at
    // the default.
    if (entry.frequencyMHz) {
        if (const auto channel = channelForFrequency(*entry.frequencyMHz))
            network.channel = *channel;
    }
    return network;
}

QList<ScannedNetwork> scannedNetworksFromBss(const QList<Nl80211BssEntry> &entries, std::uint64_t nowBoottimeNS)
{
    QList<ScannedNetwork> networks;
    QSet<QString> seen;
    for (const Nl80211BssEntry &entry : entries) {
        // Filtering comes before the duplicate check, so an outdated entry, or one without a
        // signal, cannot claim the key and hide a usable entry for the same network.
        auto network = scannedNetworkFromBss(entry, nowBoottimeNS);
        if (!network)
            continue;
        // Entries without a BSSID cannot be told apart, so they are all kept.
        if (entry.bssid) {
            // The frequency is part of the key: one BSSID heard on 2412 and on 5180 MHz counts as
            // two networks. A missing frequency is keyed as 0.
            const QString key = *entry.bssid + u'@' + QString::number(entry.frequencyMHz.value_or(0));
            if (seen.contains(key))
                continue;
            seen.insert(key);
        }
        networks.append(std::move(*network));
    }
    return networks;
}
