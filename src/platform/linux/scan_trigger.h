// SPDX-License-Identifier: MIT
#pragma once

#include "netlink_attributes.h"
#include "wifi_scan_source.h"

#include <QDBusConnection>

#include <chrono>
#include <cstdint>
#include <optional>

struct nlmsghdr;

/** What a message of nl80211's "scan" multicast group says about one interface. */
enum class ScanEvent {
    Started,
    /** The scan finished: its results are in the kernel's table. */
    ResultsReady,
    Aborted,
};

/** The event `message` reports for `interfaceIndex`; nothing for other commands or interfaces. */
[[nodiscard]] std::optional<ScanEvent> scanEventFor(nlmsghdr *message, std::uint32_t interfaceIndex);

/** How nl80211 answered a request to start a scan. */
enum class TriggerAnswer {
    Started,
    /** Another scan is running (ours joins it: its results come all the same). */
    AlreadyRunning,
    /** The process lacks CAP_NET_ADMIN. */
    NotPermitted,
    Failed,
};

/** The meaning of the kernel's answer (0 or a negative errno) to NL80211_CMD_TRIGGER_SCAN. */
[[nodiscard]] TriggerAnswer triggerAnswerFor(int error);

/**
 * Asks NetworkManager to scan with the device behind `interfaceName`
 * (Device.Wireless.RequestScan), the way an unprivileged desktop app may.
 * NetworkManager answers once polkit has allowed the request, before the
 * scan starts; it starts it later when it scanned a moment ago. False when
 * there is no NetworkManager, no such device, it declines (the device is
 * unavailable, polkit refuses), or no answer comes within `timeout`, which
 * both D-Bus calls share. Blocks for them.
 */
bool requestNetworkManagerScan(const QString &interfaceName, std::chrono::milliseconds timeout,
                               const QDBusConnection &bus = QDBusConnection::systemBus());

/**
 * Starts a scan on `interface` through nl80211, or through NetworkManager
 * when nl80211 refuses, and waits until the kernel announces its results,
 * `timeout` passes or `cancellation` fires. Blocks: call off the main thread.
 */
[[nodiscard]] FreshScanOutcome triggerScanAndWait(const WiFiScanInterface &interface,
                                                  std::chrono::milliseconds timeout,
                                                  const CancellationToken &cancellation);
