// SPDX-License-Identifier: MIT
#include "wifi_channel.h"

// Derives channel numbers from centre frequencies and reduces a channel to the band it is shown
// under. The frequency ranges are tested in turn, and the first match decides both number and
// band.
WiFiBand bandOfChannel(const std::optional<WiFiChannelRecord> &channel)
{
    if (!channel)
        return WiFiBand::Unknown;
    switch (channel->channelBand) {
    case WiFiBand::TwoPointFourGHz:
    case WiFiBand::FiveGHz:
    case WiFiBand::SixGHz:
        return channel->channelBand;
    case WiFiBand::WiFi:
    case WiFiBand::Unknown:
        break;
    }
    return WiFiBand::WiFi;
}

std::optional<WiFiChannelRecord> channelForFrequency(qint64 frequencyMHz)
{
    const qint64 f = frequencyMHz;
    // Off the 5 MHz grid used below: 2484 - 2407 is 77, not a multiple of 5.
    if (f == 2484)
        return WiFiChannelRecord{14, WiFiBand::TwoPointFourGHz};
    // For example, 2437 gives (2437 - 2407) / 5 = 6.
    if (f >= 2412 && f <= 2472 && (f - 2407) % 5 == 0)
        return WiFiChannelRecord{(f - 2407) / 5, WiFiBand::TwoPointFourGHz};
    // 6 GHz starts inside the span of 5 GHz numbering, so it is checked first.
    if (f == 5935)
        return WiFiChannelRecord{2, WiFiBand::SixGHz};
    if (f >= 5955 && f <= 7115 && (f - 5950) % 5 == 0)
        return WiFiChannelRecord{(f - 5950) / 5, WiFiBand::SixGHz};
    // For example, 5180 gives 180 / 5 = 36; a value between grid steps, such as 5182, matches
    // nothing.
    if (f > 5000 && f < 5925 && (f - 5000) % 5 == 0)
        return WiFiChannelRecord{(f - 5000) / 5, WiFiBand::FiveGHz};
    return std::nullopt;
}
