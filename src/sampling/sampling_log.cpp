// SPDX-License-Identifier: MIT
#include "sampling_log.h"

// Warnings and errors by default; debug lines on request.
Q_LOGGING_CATEGORY(lcSampling, "pelorin.sampling", QtWarningMsg)
