// SPDX-License-Identifier: MIT
#include "on_demand_scan.h"

#include "channels_log.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

OnDemandChannelScanner::OnDemandChannelScanner(SourceFactory makeSource, QString pinnedInterface,
                                               std::chrono::milliseconds timeout)
    : m_makeSource(std::move(makeSource))
    , m_pinnedInterface(std::move(pinnedInterface))
    , m_timeout(timeout)
{
    // A superseded scan ends within a moment, so two threads cover quick presses.
    m_pool.setMaxThreadCount(2);
}

OnDemandChannelScanner::~OnDemandChannelScanner()
{
    if (m_latest)
        m_latest->cancel();
}

QCoro::Task<FreshChannelTrafficScan> OnDemandChannelScanner::scan()
{
    // Logged as the press arrives, before the pool takes it: a log shows each press that reached the app.
    qCDebug(lcChannels, "On-demand scan asked");
    if (m_latest)
        m_latest->cancel();
    const CancellationToken token;
    m_latest = token;
    QFuture<FreshChannelTrafficScan> future =
        QtConcurrent::run(&m_pool, [makeSource = m_makeSource, token, pinned = m_pinnedInterface, timeout = m_timeout] {
            const std::unique_ptr<WiFiScanSource> source = makeSource();
            return scanFreshChannelTraffic(*source, token, pinned, timeout);
        });
    // Nothing of this object is touched after the wait: it may be gone by then.
    co_return co_await future;
}
