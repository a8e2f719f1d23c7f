// SPDX-License-Identifier: MIT
#pragma once

#include "monitor_providers.h"

#include <optional>
#include <variant>

/** How a simulated speed test ends. */
enum class DemoSpeedTestOutcome {
    Completes,
    /** The server stops reading a few seconds into the upload. */
    FailsDuringUpload,
};

struct DemoSpeedTestOptions
{
    DemoSpeedTestOutcome outcome = DemoSpeedTestOutcome::Completes;
    /** Simulated seconds per real second: screenshots and tests hurry the run along. */
    double pace = 1;
    /** The simulated clock stops here (seconds into the run) and the run holds that moment. */
    std::optional<double> holdAtSeconds;
};

/** Three made-up machines, named as demo servers, with addresses that can never resolve. */
[[nodiscard]] QList<MLabServer> demoSpeedTestServers();

/** About how long a simulated run takes, in simulated seconds. */
inline constexpr double demoSpeedTestDurationSeconds = 19.5;

/**
 * Where a simulated test against `server` stands `seconds` into its run:
 * finding the server, then nine seconds of download and of upload with
 * figures that climb and settle like a real link, then the result. A
 * progress report while it runs, its final status once it is over.
 */
[[nodiscard]] std::variant<SpeedTestProgress, SpeedTestStatus>
demoSpeedTestAt(double seconds, const MLabServer &server, DemoSpeedTestOutcome outcome);

/**
 * Simulated M-Lab for `pelorin --demo`: Locate lists the demo servers and a
 * test runs through the monitor's real orchestration and history, reporting
 * every 0.25 s like the engine, without any network traffic.
 */
void addDemoSpeedTestProviders(WiFiMonitorProviders &providers, DemoSpeedTestOptions options = {});
