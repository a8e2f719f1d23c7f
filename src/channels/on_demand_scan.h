// SPDX-License-Identifier: MIT
#pragma once

#include "channel_scan.h"

#include <QCoroTask>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

/**
 * The refresh button's scan: `scanFreshChannelTraffic` on a pool of its own,
 * so waiting for the radio never holds the main thread nor the shared pool.
 * Each scan makes its source on its worker thread. A new scan stops the wait
 * of the one before it, whose result nobody wants any more.
 */
class OnDemandChannelScanner
{
public:
    using SourceFactory = std::function<std::unique_ptr<WiFiScanSource>()>;

    /** Scans through the adapter the sampler watches: the one named `pinnedInterface` when set. */
    explicit OnDemandChannelScanner(SourceFactory makeSource, QString pinnedInterface = {},
                                    std::chrono::milliseconds timeout = freshScanTimeout);
    ~OnDemandChannelScanner();

    OnDemandChannelScanner(const OnDemandChannelScanner &) = delete;
    OnDemandChannelScanner &operator=(const OnDemandChannelScanner &) = delete;

    /** Resumes on the calling thread once the scan is read. */
    [[nodiscard]] QCoro::Task<FreshChannelTrafficScan> scan();

private:
    SourceFactory m_makeSource;
    QString m_pinnedInterface;
    std::chrono::milliseconds m_timeout;
    std::optional<CancellationToken> m_latest;
    QThreadPool m_pool;
};
