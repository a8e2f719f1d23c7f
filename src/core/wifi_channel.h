// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_band.h"

#include <QtGlobal>

#include <optional>

/** A channel number and the band it belongs to. */
struct WiFiChannelRecord
{
    qint64 channelNumber = 0;
    /** 2.4, 5 or 6 GHz; the generic `WiFi` when the radio named no band we know. */
    WiFiBand channelBand = WiFiBand::WiFi;

    friend bool operator==(const WiFiChannelRecord &, const WiFiChannelRecord &) = default;
};

/**
 * The band a channel is shown and counted under: 2.4, 5 or 6 GHz by its own
 * band, the generic `WiFi` for a channel of any other band, `Unknown` ("--")
 * without a channel.
 */
[[nodiscard]] WiFiBand bandOfChannel(const std::optional<WiFiChannelRecord> &channel);

/**
 * The channel of a centre frequency in MHz: 2.4 GHz (2412 to 2472 in 5 MHz
 * steps, 2484 is 14), 5 GHz ((f - 5000) / 5) and 6 GHz (5935 is 2, from 5955
 * on (f - 5950) / 5). Nothing for a frequency outside these plans, so a new
 * band never shows up under a wrong number.
 */
[[nodiscard]] std::optional<WiFiChannelRecord> channelForFrequency(qint64 frequencyMHz);
