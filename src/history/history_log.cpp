// SPDX-License-Identifier: MIT
#include "history_log.h"

// Warnings and errors by default; debug lines on request.
Q_LOGGING_CATEGORY(lcHistory, "pelorin.history", QtWarningMsg)
