// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_channel.h"

#include <QtGlobal>

#include <optional>

/** One network seen by a scan, as much of it as channel traffic needs. */
struct ScannedNetwork
{
    /** Absent when the platform gave no channel for the network. */
    std::optional<WiFiChannelRecord> channel;
    qint64 rssiDBm = 0;

    friend bool operator==(const ScannedNetwork &, const ScannedNetwork &) = default;
};
