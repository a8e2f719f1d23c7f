// SPDX-License-Identifier: MIT
#pragma once

#include "cancellation.h"
#include "channel_traffic.h"
#include "wifi_scan_source.h"

#include <chrono>

/**
 * How long the on-demand scan waits for new results before reading what is
 * there. A scan through NetworkManager can end later: it starts a requested
 * scan no sooner than 8 s after the start of its previous one while
 * connected, so two presses close together can outlast the wait. The button
 * still answers within it, showing what the kernel knew, and the newer
 * networks come with the next periodic read of the kernel's results (every
 * 12 s) rather than keep the button spinning longer.
 */
inline constexpr std::chrono::milliseconds freshScanTimeout{10'000};

/**
 * Channel traffic from the networks `source` already knows, through the
 * interface the sampler would watch (`chooseWiFiAdapter`: the one named
 * `pinnedInterface` when set). Never fails: "This computer has no Wi-Fi
 * adapter." without one, a message naming a pinned adapter that is not
 * there, "Wi-Fi is turned off." with the radio off (the listing is then not
 * touched), "Unable to scan nearby Wi-Fi networks." and an error log line
 * when the listing fails. Blocks for the listing.
 */
[[nodiscard]] WiFiChannelTrafficScan scanChannelTraffic(WiFiScanSource &source, const QString &pinnedInterface = {});

/** An on-demand scan and how its request for new results went. */
struct FreshChannelTrafficScan
{
    WiFiChannelTrafficScan scan;
    /** Absent when no scan was asked for (no Wi-Fi, radio off). */
    std::optional<FreshScanOutcome> outcome;
};

/**
 * Asks for new results first (waiting at most `timeout`), then reads them as
 * `scanChannelTraffic` does. Blocks for seconds: run it off the main thread.
 */
[[nodiscard]] FreshChannelTrafficScan scanFreshChannelTraffic(WiFiScanSource &source,
                                                              const CancellationToken &cancellation,
                                                              const QString &pinnedInterface = {},
                                                              std::chrono::milliseconds timeout = freshScanTimeout);
