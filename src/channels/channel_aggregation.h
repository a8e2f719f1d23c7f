// SPDX-License-Identifier: MIT
#pragma once

#include "channel_traffic.h"
#include "scanned_network.h"

#include <QList>

/**
 * True when `a` is listed before `b`: by band (2.4, 5, 6 GHz, then "Wi-Fi"),
 * then busier channels first, then the lower channel.
 */
[[nodiscard]] bool compareChannelTraffic(const WiFiChannelTraffic &a, const WiFiChannelTraffic &b);

/**
 * One row per band and channel, in display order. Networks without a channel,
 * or on a channel below 1, are left out. The average is the integer mean,
 * truncated toward zero; the strongest is the value closest to zero.
 */
[[nodiscard]] QList<WiFiChannelTraffic> aggregateChannelTraffic(const QList<ScannedNetwork> &networks);
