// SPDX-License-Identifier: MIT
#include "logging.h"

Q_LOGGING_CATEGORY(lcWiFiSampler, "pelorin.WiFiSampler", QtWarningMsg)
