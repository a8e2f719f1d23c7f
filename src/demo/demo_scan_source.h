// SPDX-License-Identifier: MIT
#pragma once

#include "demo_providers.h"
#include "wifi_scan_source.h"

#include <atomic>
#include <chrono>
#include <memory>

/**
 * The demo's nearby networks as the real scan path reads them: a dozen
 * networks over 2.4 and 5 GHz (one on 2.4 GHz channel 13, which has no bar)
 * and one on 6 GHz, whose signals move a little from one listing to the
 * next. A fresh scan takes a moment, as a radio's does, and can be called
 * off. The Wi-Fi-off and no-adapter demos look as the platform would.
 * Safe to use from several threads (the refresh button scans on a pool).
 */
class DemoScanSource final : public WiFiScanSource
{
public:
    /** How long a fresh scan takes in the demo. */
    static constexpr std::chrono::milliseconds freshScanDuration{1200};

    /**
     * The demo radio `interfaceName` in `scenario`. Sources of one demo share
     * `listingCount`, so every listing moves the signals on.
     */
    DemoScanSource(DemoScenario scenario, QString interfaceName, std::shared_ptr<std::atomic<int>> listingCount);

    [[nodiscard]] QList<WiFiScanInterface> interfaces() override;
    [[nodiscard]] WiFiScanListing listNetworks(const WiFiScanInterface &interface) override;
    FreshScanOutcome requestFreshScan(const WiFiScanInterface &interface, std::chrono::milliseconds timeout,
                                      const CancellationToken &cancellation) override;

private:
    DemoScenario m_scenario;
    QString m_interfaceName;
    std::shared_ptr<std::atomic<int>> m_listingCount;
};
