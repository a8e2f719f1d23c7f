// SPDX-License-Identifier: MIT
#pragma once

#include "link_minute.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

/** The metrics the link history charts, as the panel's tiles name them. */
enum class LinkHistoryMetric {
    Signal,
    Noise,
    SNR,
    LinkRate,
    Latency,
};

/** The metric of a tile's name ("signal", "noise", "snr", "linkRate", "ping"); nothing for another name. */
[[nodiscard]] std::optional<LinkHistoryMetric> linkHistoryMetricNamed(QStringView name);
/** The metric's spread in one minute. */
[[nodiscard]] const MetricSpread &spreadOf(const LinkMinute &minute, LinkHistoryMetric metric);
/** Whether less is better (noise, latency), so that the worst hour is the highest one. */
[[nodiscard]] bool isLowerBetter(LinkHistoryMetric metric);

/** One slot of the chart: the minutes that fell into it, merged. */
struct ChartBucket
{
    QDateTime start;
    /** Lowest, sample-weighted mean and highest of the metric; empty when nothing was measured. */
    MetricSpread spread;
    /** Share of the monitored time offline; nothing when no minute fell into the slot (not monitored). */
    std::optional<double> offlineShare;

    friend bool operator==(const ChartBucket &, const ChartBucket &) = default;
};

/** Where the joined network changed to another one. */
struct NetworkChange
{
    QDateTime at;
    QString networkName;

    friend bool operator==(const NetworkChange &, const NetworkChange &) = default;
};

/** The hour whose mean was the worst of the span. */
struct WorstHour
{
    QDateTime start;
    double mean = 0;

    friend bool operator==(const WorstHour &, const WorstHour &) = default;
};

/** What the chart draws and says of one metric over a span. */
struct LinkHistoryChart
{
    QDateTime since;
    QDateTime until;
    QList<ChartBucket> buckets;
    QList<NetworkChange> networkChanges;
    /** Lowest and highest value measured in the span. */
    std::optional<double> lowest;
    std::optional<double> highest;
    std::optional<WorstHour> worstHour;

    friend bool operator==(const LinkHistoryChart &, const LinkHistoryChart &) = default;
};

/**
 * Folds the minutes (oldest first) of [since, until) into `bucketCount`
 * equal slots: per slot the metric's lowest, mean and highest value and the
 * share offline; the network changes in order (the first network seen is
 * not a change); the span's range; and the worst whole clock hour by mean.
 */
[[nodiscard]] LinkHistoryChart linkHistoryChart(const QList<LinkMinute> &minutes, LinkHistoryMetric metric,
                                                const QDateTime &since, const QDateTime &until, int bucketCount);
