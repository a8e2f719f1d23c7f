// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

/**
 * Nearby-network scans and their aggregation.
 * QT_LOGGING_RULES="pelorin.channels.debug=true" turns on its debug lines.
 */
Q_DECLARE_LOGGING_CATEGORY(lcChannels)
