// SPDX-License-Identifier: MIT
#include "default_providers.h"

WiFiMonitorProviders defaultProviders(const EndpointSettings &endpoints)
{
    WiFiMonitorProviders providers;
    addSamplingProviders(providers, endpoints);
    addChannelProviders(providers);
    addSpeedTestProviders(providers, endpoints);
    return providers;
}
