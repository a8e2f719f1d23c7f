// SPDX-License-Identifier: MIT
#include "speedtest_log.h"

// Warnings and errors by default; debug lines on request.
Q_LOGGING_CATEGORY(lcSpeedTest, "pelorin.speedtest", QtWarningMsg)
