// SPDX-License-Identifier: MIT
#include "link_history_chart.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

std::optional<LinkHistoryMetric> linkHistoryMetricNamed(QStringView name)
{
    if (name == u"signal"_s)
        return LinkHistoryMetric::Signal;
    if (name == u"noise"_s)
        return LinkHistoryMetric::Noise;
    if (name == u"snr"_s)
        return LinkHistoryMetric::SNR;
    if (name == u"linkRate"_s)
        return LinkHistoryMetric::LinkRate;
    if (name == u"ping"_s)
        return LinkHistoryMetric::Latency;
    return std::nullopt;
}

const MetricSpread &spreadOf(const LinkMinute &minute, LinkHistoryMetric metric)
{
    switch (metric) {
    case LinkHistoryMetric::Signal:
        return minute.signalDBm;
    case LinkHistoryMetric::Noise:
        return minute.noiseDBm;
    case LinkHistoryMetric::SNR:
        return minute.snrDB;
    case LinkHistoryMetric::LinkRate:
        return minute.linkRateMbps;
    case LinkHistoryMetric::Latency:
        break;
    }
    return minute.pingMS;
}

bool isLowerBetter(LinkHistoryMetric metric)
{
    return metric == LinkHistoryMetric::Noise || metric == LinkHistoryMetric::Latency;
}

namespace {

/** Sums toward one bucket or hour. */
struct Tally
{
    double weightedSum = 0;
    double weight = 0;
    std::optional<double> minimum;
    std::optional<double> maximum;
    double offlineSamples = 0;
    double samples = 0;
    bool hasMinutes = false;

    void add(const LinkMinute &minute, const MetricSpread &spread)
    {
        hasMinutes = true;
        samples += minute.sampleCount;
        offlineSamples += minute.offlineShare * minute.sampleCount;
        if (!spread.mean)
            return;
        // A minute's mean stands for its samples with a link.
        const double linked = std::max(1.0, minute.sampleCount * (1 - minute.offlineShare));
        weightedSum += *spread.mean * linked;
        weight += linked;
        if (spread.minimum)
            minimum = minimum ? std::min(*minimum, *spread.minimum) : *spread.minimum;
        if (spread.maximum)
            maximum = maximum ? std::max(*maximum, *spread.maximum) : *spread.maximum;
    }

    [[nodiscard]] std::optional<double> mean() const
    {
        return weight > 0 ? std::optional(weightedSum / weight) : std::nullopt;
    }
};

} // namespace

LinkHistoryChart linkHistoryChart(const QList<LinkMinute> &minutes, LinkHistoryMetric metric,
                                  const QDateTime &since, const QDateTime &until, int bucketCount)
{
    LinkHistoryChart chart{.since = since, .until = until};
    const qint64 spanSeconds = since.secsTo(until);
    if (bucketCount <= 0 || spanSeconds <= 0)
        return chart;

    QList<Tally> tallies(bucketCount);
    QHash<qint64, Tally> hours;
    std::optional<QString> lastNetwork;
    for (const LinkMinute &minute : minutes) {
        const qint64 offset = since.secsTo(minute.minuteStart);
        if (offset < 0 || offset >= spanSeconds)
            continue;
        const MetricSpread &spread = spreadOf(minute, metric);
        tallies[qsizetype(offset * bucketCount / spanSeconds)].add(minute, spread);
        hours[minute.minuteStart.toSecsSinceEpoch() / 3600].add(minute, spread);
        if (spread.minimum)
            chart.lowest = chart.lowest ? std::min(*chart.lowest, *spread.minimum) : *spread.minimum;
        if (spread.maximum)
            chart.highest = chart.highest ? std::max(*chart.highest, *spread.maximum) : *spread.maximum;
        if (minute.networkName) {
            if (lastNetwork && *lastNetwork != *minute.networkName)
                chart.networkChanges.append({minute.minuteStart, *minute.networkName});
            lastNetwork = minute.networkName;
        }
    }

    for (int index = 0; index < bucketCount; ++index) {
        const Tally &tally = tallies.at(index);
        ChartBucket bucket{.start = since.addSecs(spanSeconds * index / bucketCount)};
        if (tally.hasMinutes) {
            bucket.spread = {tally.minimum, tally.mean(), tally.maximum};
            bucket.offlineShare = tally.samples > 0 ? tally.offlineSamples / tally.samples : 0;
        }
        chart.buckets.append(bucket);
    }

    const bool lowerIsBetter = isLowerBetter(metric);
    for (auto hour = hours.cbegin(); hour != hours.cend(); ++hour) {
        const auto mean = hour->mean();
        if (!mean)
            continue;
        const bool isWorse = !chart.worstHour
            || (lowerIsBetter ? *mean > chart.worstHour->mean : *mean < chart.worstHour->mean)
            // Equal hours: the earlier one, whatever order the hash gives.
            || (*mean == chart.worstHour->mean && hour.key() * 3600 < chart.worstHour->start.toSecsSinceEpoch());
        if (isWorse)
            chart.worstHour = WorstHour{QDateTime::fromSecsSinceEpoch(hour.key() * 3600, Qt::UTC), *mean};
    }
    return chart;
}
