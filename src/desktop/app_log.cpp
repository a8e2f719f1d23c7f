// SPDX-License-Identifier: MIT
#include "app_log.h"

Q_LOGGING_CATEGORY(lcApp, "pelorin.app", QtWarningMsg)
