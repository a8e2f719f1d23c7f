// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

/**
 * Locate and the ndt7 test runs.
 * QT_LOGGING_RULES="pelorin.speedtest.debug=true" turns on its debug lines.
 */
Q_DECLARE_LOGGING_CATEGORY(lcSpeedTest)
