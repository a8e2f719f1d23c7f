// SPDX-License-Identifier: MIT
#include "default_providers.h"

void addChannelProviders(WiFiMonitorProviders &)
{
}
