// SPDX-License-Identifier: MIT
#pragma once

struct PictureSink;

/** Renders the settings screen's states (folded, unfolded, a refresh failure, paused) into `sink`; tells whether every one was taken. */
bool renderSettingsScreenshots(const PictureSink &sink);
