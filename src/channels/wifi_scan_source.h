// SPDX-License-Identifier: MIT
#pragma once

#include "cancellation.h"
#include "scanned_network.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <variant>

/** The Wi-Fi interface a scan reads from. */
struct WiFiScanInterface
{
    QString name;
    int index = 0;
    /** False when the radio is off (interface down or blocked). */
    bool isPoweredOn = false;
    /** Associated with a network. */
    bool isConnected = false;

    friend bool operator==(const WiFiScanInterface &, const WiFiScanInterface &) = default;
};

/** Why the platform could not list the networks: its own description of the error. */
struct WiFiScanFailure
{
    QString description;
};

using WiFiScanListing = std::variant<QList<ScannedNetwork>, WiFiScanFailure>;

/** How asking for new scan results went. */
enum class FreshScanOutcome {
    /** A scan ran and its results are in the cache. */
    ResultsArrived,
    /** A scan was started but its results did not come in time. */
    TimedOut,
    /** The caller gave up waiting. */
    Cancelled,
    /** Nothing could start a scan (no permission, no NetworkManager): only the cache is there. */
    NotTriggered,
};

/**
 * Where channel traffic comes from: the Wi-Fi interface, the networks the
 * system already knows, and a way to ask for newer ones. The platform
 * implements it; tests use a fake.
 */
class WiFiScanSource
{
public:
    virtual ~WiFiScanSource() = default;

    /** The Wi-Fi interfaces to choose from, in the system's order; empty when the machine has no Wi-Fi. */
    [[nodiscard]] virtual QList<WiFiScanInterface> interfaces() = 0;
    /** The networks in the system's scan results; cheap, never waits for the radio. */
    [[nodiscard]] virtual WiFiScanListing listNetworks(const WiFiScanInterface &interface) = 0;
    /**
     * Asks for a new scan and blocks until its results are in, `timeout` has
     * passed or `cancellation` fires. Call it off the main thread.
     */
    virtual FreshScanOutcome requestFreshScan(const WiFiScanInterface &interface,
                                              std::chrono::milliseconds timeout,
                                              const CancellationToken &cancellation) = 0;
};
