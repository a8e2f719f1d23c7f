// SPDX-License-Identifier: MIT
#pragma once

#include "channel_traffic.h"
#include "network_profile.h"
#include "wifi_band.h"

#include <QDateTime>
#include <QList>

/** The non-overlapping channels worth recommending in `band`, in order; none outside 2.4 and 5 GHz. */
[[nodiscard]] QList<qint64> recommendationCandidates(WiFiBand band);

/**
 * The lowest-numbered one or two of the least loaded candidates of `band`,
 * where a candidate's load is the network count of its row (0 without one).
 */
[[nodiscard]] QList<qint64> recommendChannels(const QList<WiFiChannelTraffic> &rows, WiFiBand band);

/** Stamps `profile` with the scan time and this scan's 2.4 and 5 GHz recommendations; other bands stay. */
void applyChannelRecommendations(WiFiNetworkProfile &profile, const QDateTime &scannedAt,
                                 const QList<WiFiChannelTraffic> &rows);
