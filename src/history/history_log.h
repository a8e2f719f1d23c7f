// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

/**
 * The link history's file: opening, setting aside, writes that failed, pruning.
 * QT_LOGGING_RULES="pelorin.history.debug=true" turns on its debug lines.
 */
Q_DECLARE_LOGGING_CATEGORY(lcHistory)
