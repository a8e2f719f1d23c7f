// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_scan_source.h"

/** A scan source whose answers a test sets, counting what was asked of it. */
class FakeScanSource final : public WiFiScanSource
{
public:
    QList<WiFiScanInterface> adapters{WiFiScanInterface{QStringLiteral("wlan0"), 3, true, true}};
    WiFiScanListing listing = QList<ScannedNetwork>{};
    FreshScanOutcome freshOutcome = FreshScanOutcome::ResultsArrived;
    /** What a fresh scan puts into the listing, when set. */
    std::optional<WiFiScanListing> listingAfterFreshScan;

    int listRequests = 0;
    int freshScanRequests = 0;
    std::chrono::milliseconds lastTimeout{0};
    /** The interfaces listed and asked to scan, by name, in order. */
    QStringList interfacesUsed;

    QList<WiFiScanInterface> interfaces() override { return adapters; }

    WiFiScanListing listNetworks(const WiFiScanInterface &interface) override
    {
        ++listRequests;
        interfacesUsed.append(interface.name);
        return listing;
    }

    FreshScanOutcome requestFreshScan(const WiFiScanInterface &interface, std::chrono::milliseconds timeout,
                                      const CancellationToken &) override
    {
        ++freshScanRequests;
        interfacesUsed.append(interface.name);
        lastTimeout = timeout;
        if (listingAfterFreshScan)
            listing = *listingAfterFreshScan;
        return freshOutcome;
    }
};
