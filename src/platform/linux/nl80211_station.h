// SPDX-License-Identifier: MIT
#pragma once

#include "netlink_attributes.h"
#include "wifi_channel.h"
#include "wifi_interface_reading.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

struct nlattr;

/** Which generation of rates a transmit rate was sent with. */
enum class Nl80211RateFamily {
    Legacy,
    HT,
    VHT,
    HE,
    EHT,
};

/** One rate of a link (NL80211_RATE_INFO_*). */
struct Nl80211RateInfo
{
    /** In units of 100 kbit/s; nothing when the kernel gave no rate. */
    std::optional<std::uint32_t> bitrate100kbps;
    Nl80211RateFamily family = Nl80211RateFamily::Legacy;

    [[nodiscard]] std::optional<double> megabitsPerSecond() const;

    friend bool operator==(const Nl80211RateInfo &, const Nl80211RateInfo &) = default;
};

/** A peer of a station-mode interface: its access point (or a TDLS peer). */
struct Nl80211Station
{
    QString macAddress;
    std::optional<qint64> signalDBm;
    std::optional<Nl80211RateInfo> transmitRate;
    std::optional<Nl80211RateInfo> receiveRate;
    bool isTDLSPeer = false;

    friend bool operator==(const Nl80211Station &, const Nl80211Station &) = default;
};

/** A nested NL80211_STA_INFO_*_BITRATE attribute; BITRATE32 wins over the 16-bit BITRATE. */
[[nodiscard]] std::optional<Nl80211RateInfo> parseRateInfo(const nlattr *rateInfo);

/** The station of one GET_STATION reply; nothing without a MAC address. */
[[nodiscard]] std::optional<Nl80211Station> parseStation(const Netlink::Nl80211Attributes &attributes);

/** The access point among the peers of a managed interface: the first one that is not a TDLS peer. */
[[nodiscard]] std::optional<Nl80211Station> accessPoint(const QList<Nl80211Station> &stations);

/**
 * The PHY mode a link runs at, from its transmit rate: EHT, HE, VHT or HT by
 * the rate's family; a legacy rate is 802.11a on 5 and 6 GHz, and on 2.4 GHz
 * 802.11b when every rate seen on the link is one of 802.11b's (1, 2, 5.5 and
 * 11 Mbit/s), else 802.11g.
 */
[[nodiscard]] WiFiPHYMode phyModeOfLink(const std::optional<Nl80211RateInfo> &transmitRate,
                                        const std::optional<Nl80211RateInfo> &receiveRate,
                                        WiFiBand band);
