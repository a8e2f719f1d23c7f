// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

/** Where a scanned network transmits: its channel number and the band label of that channel. */
struct WiFiChannelReading
{
    qint64 number = 0;
    /** "2.4 GHz", "5 GHz", "6 GHz", "Wi-Fi" for any other band; rows sort by it. */
    QString bandLabel;

    friend bool operator==(const WiFiChannelReading &, const WiFiChannelReading &) = default;
};

/** One network seen by a scan, as much of it as channel traffic needs. */
struct ScannedNetwork
{
    /** Absent when the platform gave no channel for the network. */
    std::optional<WiFiChannelReading> channel;
    qint64 rssiDBm = 0;

    friend bool operator==(const ScannedNetwork &, const ScannedNetwork &) = default;
};

/**
 * The band label of a numeric band reading: 1 is 2.4 GHz, 2 is 5 GHz, 3 is
 * 6 GHz, and anything else (0 included) the generic "Wi-Fi".
 */
[[nodiscard]] QString bandLabelForReading(int bandReading);
