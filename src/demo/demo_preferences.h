// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

/** The demo's own preferences file, beside (never inside) the user's: the app's and the exporter's `--demo`. */
[[nodiscard]] QString demoPreferencesPath();
