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
 * The scan for scripts: {"version": 1, "scannedAt", "freshScan", "channels":
 * [rows with their record's field names], "recommendedChannels": {"2.4 GHz":
 * [...], "5 GHz": [...]}, "errorMessage"}. Every member is always there:
 * "freshScan" is null when only the cache was read, "errorMessage" null
 * after a good scan, "recommendedChannels" null after a failed one.
 */
[[nodiscard]] QJsonObject toJson(const ChannelScanReport &report);

/** The rows as an aligned table with the recommendations below, for people. */
[[nodiscard]] QString formatChannelScanTable(const ChannelScanReport &report);
