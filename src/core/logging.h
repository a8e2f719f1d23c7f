// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

/** The one log channel: errors of the command runner and the channel scan. */
Q_DECLARE_LOGGING_CATEGORY(lcWiFiSampler)
