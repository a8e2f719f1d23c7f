// SPDX-License-Identifier: MIT
#pragma once

#include <QLoggingCategory>

/** The desktop app's own concerns: one instance per session, start at login. */
Q_DECLARE_LOGGING_CATEGORY(lcApp)
