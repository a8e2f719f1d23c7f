// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_channel.h"

#include <QString>

#include <optional>

/** "2.4 GHz", "5 GHz" or "6 GHz" by the band, "Wi-Fi" for an unknown band, "--" without a channel. */
[[nodiscard]] QString bandLabel(const std::optional<WiFiChannelRecord> &channel);

/** "Ch 36" from the string table, "--" without a channel. */
[[nodiscard]] QString channelLabel(const std::optional<WiFiChannelRecord> &channel);

/** "802.11a" to "802.11be", the standard's name of a PHY mode; nothing for an unknown mode. */
[[nodiscard]] std::optional<QString> phyModeName(int phyMode);

/**
 * "802.11a" to "802.11ac" for PHY modes 1 to 5, "Wi-Fi 6" for 6 and
 * "Wi-Fi 7" for 7 (from the string table), "--" for anything else.
 */
[[nodiscard]] QString phyLabel(int phyMode);
