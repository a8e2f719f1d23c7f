// SPDX-License-Identifier: MIT
#pragma once

#include "netlink_attributes.h"
#include "scanned_network.h"

#include <QList>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

/** One entry of the kernel's BSS table, as much as channel traffic needs. */
struct Nl80211BssEntry
{
    std::optional<QString> bssid;
    std::optional<std::uint32_t> frequencyMHz;
    /** Signal in mBm (hundredths of dBm); absent when the driver reports none in dBm. */
    std::optional<std::int32_t> signalMBm;
    std::optional<std::uint32_t> seenMSAgo;
    std::optional<std::uint64_t> lastSeenBoottimeNS;

    friend bool operator==(const Nl80211BssEntry &, const Nl80211BssEntry &) = default;
};

/** Entries older than this are networks gone from the air, not neighbours. */
inline constexpr std::chrono::milliseconds maximumBssAge{60'000};

/** The BSS of one NL80211_CMD_GET_SCAN dump reply; nothing when it carries none. */
[[nodiscard]] std::optional<Nl80211BssEntry> parseScanResult(const Netlink::Nl80211Attributes &attributes);

/**
 * How long ago the entry was last heard, in ms: the kernel's own age when it
 * gives one, else from the last-seen boottime; nothing when neither is there.
 */
[[nodiscard]] std::optional<std::uint64_t> bssAgeMS(const Nl80211BssEntry &entry, std::uint64_t nowBoottimeNS);

/**
 * The scanned network an entry stands for: its channel and band from the
 * frequency (none for a frequency outside the known plans), its signal in
 * whole dBm. Nothing when the entry is older than `maximumBssAge` or has no
 * signal in dBm, since a network without one cannot be averaged.
 */
[[nodiscard]] std::optional<ScannedNetwork> scannedNetworkFromBss(const Nl80211BssEntry &entry,
                                                                  std::uint64_t nowBoottimeNS);

/**
 * The networks of a whole dump, in its order. A hidden network can sit in
 * the table twice (its beacon and a probe response) under one BSSID on one
 * frequency: it counts once.
 */
[[nodiscard]] QList<ScannedNetwork> scannedNetworksFromBss(const QList<Nl80211BssEntry> &entries,
                                                           std::uint64_t nowBoottimeNS);
