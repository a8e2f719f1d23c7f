// SPDX-License-Identifier: MIT
#include "link_minute.h"

#include <QTimeZone>

#include <algorithm>

void MetricTally::add(double value)
{
    minimum = count == 0 ? value : std::min(minimum, value);
    maximum = count == 0 ? value : std::max(maximum, value);
    sum += value;
    ++count;
}

MetricSpread MetricTally::spread() const
{
    if (count == 0)
        return {};
    return {minimum, sum / count, maximum};
}

QDateTime minuteStartOf(const QDateTime &time)
{
    const qint64 seconds = time.toSecsSinceEpoch();
    // Floor, not truncation, so that times before 1970 stay in their own minute.
    const qint64 minuteSeconds = seconds - ((seconds % 60) + 60) % 60;
    return QDateTime::fromSecsSinceEpoch(minuteSeconds, Qt::UTC);
}

LinkMinute finishedLinkMinute(const OpenLinkMinute &open)
{
    LinkMinute minute;
    minute.minuteStart = open.minuteStart;
    minute.networkName = open.networkName;
    minute.sampleCount = open.sampleCount;
    minute.signalDBm = open.signalDBm.spread();
    minute.noiseDBm = open.noiseDBm.spread();
    minute.snrDB = open.snrDB.spread();
    minute.linkRateMbps = open.linkRateMbps.spread();
    minute.pingMS = open.pingMS.spread();
    minute.meanQualityScore = open.qualityScore.spread().mean;
    if (open.sampleCount > 0) {
        minute.offlineShare = double(open.offlineCount) / open.sampleCount;
        minute.radioOffShare = double(open.radioOffCount) / open.sampleCount;
    }
    minute.bandLabel = open.bandLabel;
    minute.channelLabel = open.channelLabel;
    return minute;
}

QList<LinkMinute> foldLinkSample(std::optional<OpenLinkMinute> &open, const LinkMinuteSample &sample)
{
    QList<LinkMinute> finished;
    const QDateTime minuteStart = minuteStartOf(sample.capturedAt);
    const bool isOtherMinute = open && open->minuteStart != minuteStart;
    const bool isOtherNetwork = open && sample.networkName && open->networkName
        && *open->networkName != *sample.networkName;
    if (isOtherMinute || isOtherNetwork) {
        finished.append(finishedLinkMinute(*open));
        open.reset();
    }
    if (!open)
        open = OpenLinkMinute{.minuteStart = minuteStart, .networkName = sample.networkName};
    else if (!open->networkName)
        open->networkName = sample.networkName;

    ++open->sampleCount;
    if (sample.isOffline || sample.isRadioOff) {
        ++open->offlineCount;
        if (sample.isRadioOff)
            ++open->radioOffCount;
        return finished;
    }
    open->signalDBm.add(sample.signalDBm);
    open->noiseDBm.add(sample.noiseDBm);
    open->snrDB.add(sample.snrDB);
    open->linkRateMbps.add(sample.linkRateMbps);
    if (sample.pingMS)
        open->pingMS.add(*sample.pingMS);
    open->qualityScore.add(sample.qualityScore);
    if (!sample.bandLabel.isEmpty())
        open->bandLabel = sample.bandLabel;
    if (!sample.channelLabel.isEmpty())
        open->channelLabel = sample.channelLabel;
    return finished;
}

std::optional<LinkMinute> closeLinkMinuteBefore(std::optional<OpenLinkMinute> &open, const QDateTime &now)
{
    if (!open || now < open->minuteStart.addSecs(60))
        return std::nullopt;
    return closeLinkMinute(open);
}

std::optional<LinkMinute> closeLinkMinute(std::optional<OpenLinkMinute> &open)
{
    if (!open)
        return std::nullopt;
    LinkMinute minute = finishedLinkMinute(*open);
    open.reset();
    return minute;
}
