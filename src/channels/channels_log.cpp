// SPDX-License-Identifier: MIT
#include "channels_log.h"

// Warnings and errors by default; debug lines on request.
Q_LOGGING_CATEGORY(lcChannels, "pelorin.channels", QtWarningMsg)
