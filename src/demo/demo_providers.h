// SPDX-License-Identifier: MIT
#pragma once

#include "monitor_providers.h"

#include <QString>

#include <memory>

/** The states the demo can show; `Live` moves, the others hold one look for reviews. */
enum class DemoScenario {
    /** A good link that drifts plausibly from sample to sample. */
    Live,
    /** A strong, clean link with a fast router. */
    Excellent,
    /** Wi-Fi switched off: nothing joined, nothing measured. */
    Offline,
    /** A computer without any Wi-Fi adapter (a desktop on Ethernet). */
    NoAdapter,
    /** Set to watch an adapter that is not there (a dongle left at home). */
    PinnedAdapterMissing,
    /** Joined, but the router does not answer the latency probe. */
    NoLatency,
    /** A network whose name is 60 characters long. */
    LongName,
};

class WiFiSampler;

/** The name the demo's network goes by. */
[[nodiscard]] QString demoNetworkName();

/**
 * Simulated sources for `pelorin --demo`, screenshots and desktop tests: a
 * radio read by the real sampler, a scan of nearby networks, a router that
 * answers, an external address and M-Lab with three demo servers
 * (demo_speed_test.h), all made up here without touching the network. Each
 * sample moves a little from the last.
 */
[[nodiscard]] WiFiMonitorProviders demoProviders(DemoScenario scenario = DemoScenario::Live);

/** The demo's radio read by the real sampler, as `demoProviders` samples it: each sample drifts from the last. */
[[nodiscard]] std::shared_ptr<WiFiSampler> demoSampler(DemoScenario scenario = DemoScenario::Live);
