// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

/**
 * The panel's view helpers.
 * QT_LOGGING_RULES="pelorin.ui.debug=true" turns on its debug lines.
 */
Q_DECLARE_LOGGING_CATEGORY(lcUi)
