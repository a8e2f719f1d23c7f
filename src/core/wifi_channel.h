// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <optional>

/** The band of a channel as the radio reports it; the numbers are fixed. */
enum class WiFiChannelBand {
    Unknown = 0,
    TwoPointFourGHz = 1,
    FiveGHz = 2,
    SixGHz = 3,
};

/** A channel number and the band it belongs to. */
struct WiFiChannelRecord
{
    qint64 channelNumber = 0;
    WiFiChannelBand channelBand = WiFiChannelBand::Unknown;

    friend bool operator==(const WiFiChannelRecord &, const WiFiChannelRecord &) = default;
};

/**
 * The channel of a centre frequency in MHz: 2.4 GHz (2412 to 2472 in 5 MHz
 * steps, 2484 is 14), 5 GHz ((f - 5000) / 5) and 6 GHz (5935 is 2, from 5955
 * on (f - 5950) / 5). Nothing for a frequency outside these plans, so a new
 * band never shows up under a wrong number.
 */
[[nodiscard]] std::optional<WiFiChannelRecord> channelForFrequency(qint64 frequencyMHz);
