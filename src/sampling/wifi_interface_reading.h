// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_channel.h"

#include <QString>

#include <optional>

/** The PHY mode of a link; the numbers are fixed, a source may report others. */
enum class WiFiPHYMode {
    None = 0,
    IEEE80211a = 1,
    IEEE80211b = 2,
    IEEE80211g = 3,
    IEEE80211n = 4,
    IEEE80211ac = 5,
    IEEE80211ax = 6,
    IEEE80211be = 7,
};

/** One reading of the Wi-Fi interface, as its source saw it. */
struct WiFiInterfaceReading
{
    /** False when the radio is off (interface down or blocked). */
    bool powerOn = false;
    /** Signal of the associated access point; 0 means there is no link. */
    qint64 rssiValue = 0;
    /** Noise floor of the interface's channel; nothing when the driver has none. */
    std::optional<qint64> noiseMeasurement;
    double transmitRateMbps = 0;
    std::optional<WiFiChannelRecord> wlanChannel;
    /** A WiFiPHYMode number; anything else reads as unknown. */
    int activePHYMode = int(WiFiPHYMode::None);
    std::optional<QString> interfaceName;
    std::optional<QString> ssid;
    std::optional<QString> bssid;

    friend bool operator==(const WiFiInterfaceReading &, const WiFiInterfaceReading &) = default;
};
