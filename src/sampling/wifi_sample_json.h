// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_sampler.h"

#include <QJsonObject>

/**
 * One sample as `pelorin sample --json` prints it: every member always
 * there, null where nothing was read. "channel" is a number, "phyMode" the
 * standard's name ("802.11ax"); the link's numbers are null without a link,
 * the noise also when the radio is off.
 */
[[nodiscard]] QJsonObject toJson(const WiFiSample &sample);
