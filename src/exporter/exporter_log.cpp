// SPDX-License-Identifier: MIT
#include "exporter_log.h"

// Warnings and errors by default; debug lines on request.
Q_LOGGING_CATEGORY(lcExporter, "pelorin.exporter", QtWarningMsg)
