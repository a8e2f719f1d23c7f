// SPDX-License-Identifier: MIT
#pragma once

#include "endpoint_settings.h"
#include "monitor_providers.h"

#include <functional>
#include <memory>

/**
 * The real sources on this machine: nl80211, the routing table, M-Lab, the
 * IP-echo services. The sample and both scans read the Wi-Fi adapter named
 * `pinnedInterface` when it is set, else the one they choose.
 */
[[nodiscard]] WiFiMonitorProviders defaultProviders(const EndpointSettings &endpoints,
                                                    const QString &pinnedInterface = {});

class WiFiSampler;
class WiFiScanSource;

/** The sampler of this machine's Wi-Fi link: nl80211 and the system's probes, pinned when a name is given. */
[[nodiscard]] std::shared_ptr<WiFiSampler> defaultSampler(const QString &pinnedInterface = {});

// Each area wires its own providers, one file each.
void addSamplingProviders(WiFiMonitorProviders &providers, const EndpointSettings &endpoints,
                          const QString &pinnedInterface = {});
void addChannelProviders(WiFiMonitorProviders &providers, const QString &pinnedInterface = {});
/**
 * Both channel scans over the sources `makeSource` builds (one per scan, on
 * the thread that scans): the periodic one reads what the source knows, the
 * refresh button's asks it for a fresh scan first. The demo wires its own.
 */
void addChannelProvidersFor(WiFiMonitorProviders &providers,
                            std::function<std::unique_ptr<WiFiScanSource>()> makeSource,
                            const QString &pinnedInterface = {});
void addSpeedTestProviders(WiFiMonitorProviders &providers, const EndpointSettings &endpoints);
