// SPDX-License-Identifier: MIT
#pragma once

class QDir;

/**
 * Renders the Internet Speed tab in each of its states (idle, each phase,
 * completed, failed, history empty and filled), light and dark, monitoring
 * and paused, into `outputDirectory`. Tells whether every picture was made.
 */
bool renderSpeedTestScreenshots(const QDir &outputDirectory);
