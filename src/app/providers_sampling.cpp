// SPDX-License-Identifier: MIT
#include "default_providers.h"

void addSamplingProviders(WiFiMonitorProviders &, const EndpointSettings &)
{
}
