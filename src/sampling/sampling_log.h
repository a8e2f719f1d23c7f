// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

/**
 * Readings of the link: command-line tools, router, latency, addresses.
 * QT_LOGGING_RULES="pelorin.sampling.debug=true" turns on its debug lines.
 */
Q_DECLARE_LOGGING_CATEGORY(lcSampling)
