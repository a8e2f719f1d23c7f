// SPDX-License-Identifier: MIT
#pragma once

#include "speed_test_settings.h"

#include <optional>

/** When a transfer's data last moved and how it ended, in seconds since the transfer started. */
struct TransferTimeline
{
    /** The end of the handshake: data can move from here on. */
    double connectedSeconds = 0;
    /** The last data received (download) or handed to the kernel (upload); absent while none has. */
    std::optional<double> lastDataSeconds;
    /** When the server's close frame arrived, if it ended the stream itself. */
    std::optional<double> closedByServerSeconds;
    /** When the transfer ended: at the server's close frame or dropped connection, or by our own bound. */
    double endedSeconds = 0;
};

/**
 * Whether the data had stopped for longer than a pause when the transfer
 * ended: the server stopped sending (or reading), the link did not slow down.
 */
[[nodiscard]] bool hasStreamStopped(const TransferTimeline &timeline, const Ndt7Timing &timing);

/**
 * The span a download's figure is measured over: up to the server's close
 * frame, or up to the last data when the stream ended otherwise (a dropped
 * connection or our own bound carry no data). Nothing when the server stopped
 * sending: a long silence at the end, or too little data before a stream that
 * the server did not close.
 */
[[nodiscard]] std::optional<double> measuredDownloadSeconds(const TransferTimeline &timeline,
                                                            const Ndt7Timing &timing);
