// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_scan_source.h"

/** A scan source whose answers a test sets, counting what was asked of it. */
class FakeScanSource final : public WiFiScanSource
{
public:
    std::optional<WiFiScanInterface> interface = WiFiScanInterface{QStringLiteral("wlan0"), 3, true};
    WiFiScanListing listing = QList<ScannedNetwork>{};
    FreshScanOutcome freshOutcome = FreshScanOutcome::ResultsArrived;
    /** What a fresh scan puts into the listing, when set. */
    std::optional<WiFiScanListing> listingAfterFreshScan;

    int listRequests = 0;
    int freshScanRequests = 0;
    std::chrono::milliseconds lastTimeout{0};

    std::optional<WiFiScanInterface> defaultInterface() override { return interface; }

    WiFiScanListing listNetworks(const WiFiScanInterface &) override
    {
        ++listRequests;
        return listing;
    }

    FreshScanOutcome requestFreshScan(const WiFiScanInterface &, std::chrono::milliseconds timeout,
                                      const CancellationToken &) override
    {
        ++freshScanRequests;
        lastTimeout = timeout;
        if (listingAfterFreshScan)
            listing = *listingAfterFreshScan;
        return freshOutcome;
    }
};
