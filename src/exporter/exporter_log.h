// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

/**
 * The exporter's HTTP side (listening, refused and closed connections) and
 * its scheduled speed tests (each result, failure and skipped run).
 * QT_LOGGING_RULES="pelorin.exporter.debug=true" turns on its debug lines.
 */
Q_DECLARE_LOGGING_CATEGORY(lcExporter)
