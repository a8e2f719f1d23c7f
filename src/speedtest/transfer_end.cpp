// SPDX-License-Identifier: MIT
#include "transfer_end.h"

namespace {

double seconds(std::chrono::milliseconds duration)
{
    return double(duration.count()) / 1000;
}

} // namespace

bool hasStreamStopped(const TransferTimeline &timeline, const Ndt7Timing &timing)
{
    const double lastActiveSeconds = timeline.lastDataSeconds.value_or(timeline.connectedSeconds);
    return timeline.endedSeconds - lastActiveSeconds > seconds(timing.stoppedSilence);
}

std::optional<double> measuredDownloadSeconds(const TransferTimeline &timeline, const Ndt7Timing &timing)
{
    if (hasStreamStopped(timeline, timing))
        return std::nullopt;
    if (timeline.closedByServerSeconds)
        return *timeline.closedByServerSeconds;
    const double lastDataSeconds = timeline.lastDataSeconds.value_or(timeline.connectedSeconds);
    if (lastDataSeconds < seconds(timing.shortestDownload))
        return std::nullopt;
    return lastDataSeconds;
}
