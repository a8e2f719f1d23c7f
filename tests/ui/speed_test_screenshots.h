// SPDX-License-Identifier: MIT
#pragma once

struct PictureSink;

/**
 * Renders the Internet Speed tab in each of its states (idle, each phase,
 * completed, failed, history empty and filled with ten tests), light and dark,
 * monitoring and paused, into `sink`. Tells whether every state was taken.
 */
bool renderSpeedTestScreenshots(const PictureSink &sink);
