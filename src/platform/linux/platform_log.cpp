// SPDX-License-Identifier: MIT
#include "platform_log.h"

// Warnings and errors by default; debug lines on request.
Q_LOGGING_CATEGORY(lcPlatform, "pelorin.platform", QtWarningMsg)
