// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>

/** Renders the settings screen's states to `outputDirectory`; tells whether every picture was written. */
bool renderSettingsScreenshots(const QDir &outputDirectory);
