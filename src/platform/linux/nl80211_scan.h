// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_scan_source.h"

#include <memory>

class Nl80211Socket;

/**
 * Nearby networks from nl80211: the managed Wi-Fi interfaces with their
 * power (up and not blocked by rfkill), and the kernel's BSS table, which a
 * dump reads without privilege. New scans are asked for through
 * `triggerScanAndWait`. One instance per thread.
 */
class Nl80211ScanSource final : public WiFiScanSource
{
public:
    Nl80211ScanSource();
    ~Nl80211ScanSource() override;

    [[nodiscard]] QList<WiFiScanInterface> interfaces() override;
    [[nodiscard]] WiFiScanListing listNetworks(const WiFiScanInterface &interface) override;
    FreshScanOutcome requestFreshScan(const WiFiScanInterface &interface, std::chrono::milliseconds timeout,
                                      const CancellationToken &cancellation) override;

private:
    std::unique_ptr<Nl80211Socket> m_socket;
};
