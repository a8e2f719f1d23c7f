// SPDX-License-Identifier: MIT
#pragma once

#include "cancellation.h"
#include "channel_traffic.h"
#include "link_minute.h"
#include "mlab_server.h"
#include "speed_test_records.h"
#include "wifi_snapshot.h"

#include <QCoroTask>

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

/**
 * Everything the monitor reads from the outside world, handed to it at
 * construction so that any source of the same data can stand in (the
 * platform, the demo, a test). The monitor keeps a copy of a provider alive
 * until the task that called it ends, so a coroutine lambda's captures stay
 * valid. Asynchronous providers resume their caller on the main thread.
 */
struct WiFiMonitorProviders
{
    /** One reading of the Wi-Fi link; never fails. */
    std::function<QCoro::Task<WiFiSnapshot>()> sample;
    /** The periodic scan: cheap, synchronous, on the main thread. */
    std::function<WiFiChannelTrafficScan()> scanChannelTraffic;
    /** The scan behind the refresh button: fresh results, waited for off the main thread. */
    std::function<QCoro::Task<WiFiChannelTrafficScan>()> scanChannelTrafficOnDemand;
    /** The public address, or nothing when it cannot be learned. */
    std::function<QCoro::Task<std::optional<QString>>()> externalIPAddress;
    /**
     * One speed test against the given server, or the nearest one; always completed or failed. The token is
     * cancelled when the monitor goes away: a test that can run on without end (the demo's held one) stops then.
     */
    std::function<QCoro::Task<SpeedTestStatus>(std::optional<MLabServer>, SpeedTestProgressHandler, CancellationToken)>
        runSpeedTest;
    /** One Locate request. */
    std::function<QCoro::Task<LocateResult>()> fetchLocateResults;
    /** Keeps finished minutes of the link (the link history); returns at once. None: nothing is kept. */
    std::function<void(QList<LinkMinute>)> storeLinkMinutes;
    /** Forgets every kept minute of the link. */
    std::function<void()> clearLinkHistory;
};
