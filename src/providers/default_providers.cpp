// SPDX-License-Identifier: MIT
#include "default_providers.h"

// Builds one set of providers by passing it through three functions in turn; the speed test takes
// no pinned adapter.
WiFiMonitorProviders defaultProviders(const EndpointSettings &endpoints, const QString &pinnedInterface)
{
    WiFiMonitorProviders providers;
    addSamplingProviders(providers, endpoints, pinnedInterface);
    addChannelProviders(providers, pinnedInterface);
    addSpeedTestProviders(providers, endpoints);
    return providers;
}
