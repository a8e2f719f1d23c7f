// SPDX-License-Identifier: MIT
#include "monitor_log.h"

// Warnings and errors by default; debug lines on request.
Q_LOGGING_CATEGORY(lcMonitor, "pelorin.monitor", QtWarningMsg)
