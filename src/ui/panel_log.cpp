// SPDX-License-Identifier: MIT
#include "panel_log.h"

// Warnings and errors by default; debug lines on request.
Q_LOGGING_CATEGORY(lcUi, "pelorin.ui", QtWarningMsg)
