// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

/**
 * The monitor: its refresh cycle, network changes, stored state, the speed test's state.
 * QT_LOGGING_RULES="pelorin.monitor.debug=true" turns on its debug lines.
 */
Q_DECLARE_LOGGING_CATEGORY(lcMonitor)
