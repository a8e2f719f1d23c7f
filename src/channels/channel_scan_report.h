// SPDX-License-Identifier: MIT
#pragma once

#include "channel_scan.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

/** One scan as `pelorin scan` prints it: the rows, the recommendation per band, how fresh it is. */
struct ChannelScanReport
{
    WiFiChannelTrafficScan scan;
    QDateTime scannedAt;
    /** How the request for new results went; absent when only the cache was read. */
    std::optional<FreshScanOutcome> freshScan;
};

/** "resultsArrived", "timedOut", "cancelled" or "notTriggered". */
[[nodiscard]] QString freshScanOutcomeName(FreshScanOutcome outcome);

/**
 * {"scannedAt", "freshScan", "channels": [rows with their record's field
 * names], "recommendedChannels": {"2.4 GHz": [...], "5 GHz": [...]}}, or
 * "errorMessage" instead of the recommendations when the scan failed.
 */
[[nodiscard]] QJsonObject toJson(const ChannelScanReport &report);

/** The rows as an aligned table with the recommendations below, for people. */
[[nodiscard]] QString formatChannelScanTable(const ChannelScanReport &report);
