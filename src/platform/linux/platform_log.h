// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

/**
 * nl80211, rfkill and NetworkManager.
 * QT_LOGGING_RULES="pelorin.platform.debug=true" turns on its debug lines.
 */
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
