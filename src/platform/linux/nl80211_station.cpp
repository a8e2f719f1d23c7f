// SPDX-License-Identifier: MIT
#include "nl80211_station.h"

#include <cstring>

namespace {

/** What a GET_STATION reply carries that a station is read from. */
constexpr auto stationPolicy = Netlink::policy<NL80211_ATTR_MAX>({
    {NL80211_ATTR_MAC, Netlink::macAddressPolicy},
    {NL80211_ATTR_STA_INFO, Netlink::nestedPolicy},
});

// The signal is a signed byte, listed as u8 for its width and read with Netlink::s8. The minimum
// length of the flags makes sure that parseStation() can copy a whole nl80211_sta_flag_update.
constexpr auto stationInfoPolicy = Netlink::policy<NL80211_STA_INFO_MAX>({
    {NL80211_STA_INFO_SIGNAL, Netlink::u8Policy},
    {NL80211_STA_INFO_TX_BITRATE, Netlink::nestedPolicy},
    {NL80211_STA_INFO_RX_BITRATE, Netlink::nestedPolicy},
    {NL80211_STA_INFO_STA_FLAGS, {.minlen = sizeof(nl80211_sta_flag_update)}},
});

// The MCS entries matter only by their presence, which tells the rate family; their values are not
// read.
constexpr auto rateInfoPolicy = Netlink::policy<NL80211_RATE_INFO_MAX>({
    {NL80211_RATE_INFO_BITRATE, Netlink::u16Policy},
    {NL80211_RATE_INFO_BITRATE32, Netlink::u32Policy},
    {NL80211_RATE_INFO_MCS, Netlink::u8Policy},
    {NL80211_RATE_INFO_VHT_MCS, Netlink::u8Policy},
    {NL80211_RATE_INFO_HE_MCS, Netlink::u8Policy},
    {NL80211_RATE_INFO_EHT_MCS, Netlink::u8Policy},
});

} // namespace

std::optional<double> Nl80211RateInfo::megabitsPerSecond() const
{
    if (!bitrate100kbps)
        return std::nullopt;
    // For example, 8667 units of 100 kbit/s give 866.7 Mbit/s.
    return *bitrate100kbps / 10.0;
}

std::optional<Nl80211RateInfo> parseRateInfo(const nlattr *rateInfo)
{
    std::array<nlattr *, NL80211_RATE_INFO_MAX + 1> fields;
    if (!Netlink::parseNested(fields, rateInfo, rateInfoPolicy))
        return std::nullopt;

    Nl80211RateInfo rate;
    // The 32-bit field comes first because the 16-bit one ends at 65535 units, or 6553.5 Mbit/s,
    // too little for the fastest links.
    rate.bitrate100kbps = Netlink::u32(fields[NL80211_RATE_INFO_BITRATE32]);
    if (!rate.bitrate100kbps) {
        // A 16-bit rate of 0 counts as no rate, so that it is not reported as a real speed of 0
        // Mbit/s.
        if (const auto bitrate16 = Netlink::u16(fields[NL80211_RATE_INFO_BITRATE]); bitrate16 && *bitrate16 > 0)
            rate.bitrate100kbps = *bitrate16;
    }
    // Checked from the newest generation down, and the first index present decides. With none of
    // them the family stays Legacy.
    if (fields[NL80211_RATE_INFO_EHT_MCS])
        rate.family = Nl80211RateFamily::EHT;
    else if (fields[NL80211_RATE_INFO_HE_MCS])
        rate.family = Nl80211RateFamily::HE;
    else if (fields[NL80211_RATE_INFO_VHT_MCS])
        rate.family = Nl80211RateFamily::VHT;
    else if (fields[NL80211_RATE_INFO_MCS])
        rate.family = Nl80211RateFamily::HT;
    // The family is returned even when no bitrate was found, since phyModeOfLink() can name the
    // newer modes from it alone.
    return rate;
}

std::optional<Nl80211Station> parseStation(const Netlink::Nl80211Attributes &unchecked)
{
    const Netlink::Nl80211Attributes attributes = Netlink::checked(unchecked, stationPolicy);
    const auto mac = Netlink::macAddress(attributes[NL80211_ATTR_MAC]);
    if (!mac)
        return std::nullopt;
    Nl80211Station station;
    station.macAddress = *mac;

    std::array<nlattr *, NL80211_STA_INFO_MAX + 1> info;
    // A peer without station info is still a peer: it is returned with its MAC address alone, and
    // as isTDLSPeer stays false, accessPoint() can choose it.
    if (!Netlink::parseNested(info, attributes[NL80211_ATTR_STA_INFO], stationInfoPolicy))
        return station;
    // Read as a signed byte: 200 stands for -56 dBm.
    if (const auto signal = Netlink::s8(info[NL80211_STA_INFO_SIGNAL]))
        station.signalDBm = *signal;
    station.transmitRate = parseRateInfo(info[NL80211_STA_INFO_TX_BITRATE]);
    station.receiveRate = parseRateInfo(info[NL80211_STA_INFO_RX_BITRATE]);
    if (const nlattr *flags = info[NL80211_STA_INFO_STA_FLAGS]) {
        nl80211_sta_flag_update update;
        std::memcpy(&update, nla_data(flags), sizeof update);
        // The NL80211_STA_FLAG_* values are bit numbers, so they have to be shifted. The mask
        // tells which bits of set carry a value; a bit outside it says nothing about the peer.
        const std::uint32_t tdls = 1u << NL80211_STA_FLAG_TDLS_PEER;
        station.isTDLSPeer = (update.mask & tdls) && (update.set & tdls);
    }
    return station;
}

std::optional<Nl80211Station> accessPoint(const QList<Nl80211Station> &stations)
{
    for (const Nl80211Station &station : stations) {
        if (!station.isTDLSPeer)
            return station;
    }
    return std::nullopt;
}

WiFiPHYMode phyModeOfLink(const std::optional<Nl80211RateInfo> &transmitRate,
                          const std::optional<Nl80211RateInfo> &receiveRate, WiFiBand band)
{
    // The receive rate does not stand in for a missing transmit rate, so such a link has no mode.
    if (!transmitRate)
        return WiFiPHYMode::None;
    switch (transmitRate->family) {
    case Nl80211RateFamily::EHT:
        return WiFiPHYMode::IEEE80211be;
    case Nl80211RateFamily::HE:
        return WiFiPHYMode::IEEE80211ax;
    case Nl80211RateFamily::VHT:
        return WiFiPHYMode::IEEE80211ac;
    case Nl80211RateFamily::HT:
        return WiFiPHYMode::IEEE80211n;
    // A legacy rate does not name its standard, so the band decides below.
    case Nl80211RateFamily::Legacy:
        break;
    }
    switch (band) {
    case WiFiBand::FiveGHz:
    case WiFiBand::SixGHz:
        return WiFiPHYMode::IEEE80211a;
    case WiFiBand::TwoPointFourGHz: {
        // 802.11b knows only 1, 2, 5.5 and 11 Mbit/s; any other legacy rate (6 and 9 included) is OFDM, so 802.11g.
        const auto isDSSSRate = [](const std::optional<Nl80211RateInfo> &rate) {
            // An unknown rate must not rule out 802.11b, so the other direction decides. With
            // neither bitrate known, the answer on 2.4 GHz is 802.11b.
            if (!rate || !rate->bitrate100kbps)
                return true;
            const std::uint32_t bitrate = *rate->bitrate100kbps;
            // In units of 100 kbit/s, so 55 is 5.5 Mbit/s.
            return bitrate == 10 || bitrate == 20 || bitrate == 55 || bitrate == 110;
        };
        // Both directions have to fit: transmitting at 11 Mbit/s (110) while receiving at 54
        // Mbit/s (540) makes the link 802.11g.
        return isDSSSRate(transmitRate) && isDSSSRate(receiveRate) ? WiFiPHYMode::IEEE80211b
                                                                   : WiFiPHYMode::IEEE80211g;
    }
    // Without a definite band a legacy rate could belong to several standards, so no mode is
    // given.
    case WiFiBand::WiFi:
    case WiFiBand::Unknown:
        break;
    }
    return WiFiPHYMode::None;
}
