// SPDX-License-Identifier: MIT
#pragma once

#include "endpoint_settings.h"
#include "monitor_providers.h"

#include <memory>

/** The real sources on this machine: nl80211, the routing table, M-Lab, the IP-echo services. */
[[nodiscard]] WiFiMonitorProviders defaultProviders(const EndpointSettings &endpoints);

class WiFiSampler;

/** The sampler of this machine's Wi-Fi link: nl80211 and the system's probes. */
[[nodiscard]] std::shared_ptr<WiFiSampler> defaultSampler();

// Each area wires its own providers, one file each.
void addSamplingProviders(WiFiMonitorProviders &providers, const EndpointSettings &endpoints);
void addChannelProviders(WiFiMonitorProviders &providers);
void addSpeedTestProviders(WiFiMonitorProviders &providers, const EndpointSettings &endpoints);
