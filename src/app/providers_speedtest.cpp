// SPDX-License-Identifier: MIT
#include "default_providers.h"

void addSpeedTestProviders(WiFiMonitorProviders &, const EndpointSettings &)
{
}
