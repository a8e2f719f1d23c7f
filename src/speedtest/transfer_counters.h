// SPDX-License-Identifier: MIT
#pragma once

#include <QMutex>

#include <atomic>
#include <chrono>
#include <optional>

/** The upload's byte total, added to by the sender and read by the measurement reader. */
class ByteCounter
{
public:
    void add(qint64 count) { m_bytes.fetch_add(count, std::memory_order_relaxed); }
    [[nodiscard]] qint64 total() const { return m_bytes.load(std::memory_order_relaxed); }

private:
    std::atomic<qint64> m_bytes{0};
};

/**
 * Lets a progress report through at most once per interval. The first request
 * is always granted.
 */
class ProgressClock
{
public:
    using Clock = std::chrono::steady_clock;

    explicit ProgressClock(std::chrono::milliseconds interval = std::chrono::milliseconds(250))
        : m_interval(interval)
    {
    }

    [[nodiscard]] bool mayEmitNow(Clock::time_point now = Clock::now())
    {
        QMutexLocker locker(&m_mutex);
        if (m_lastEmission && now - *m_lastEmission < m_interval)
            return false;
        m_lastEmission = now;
        return true;
    }

private:
    QMutex m_mutex;
    std::chrono::milliseconds m_interval;
    std::optional<Clock::time_point> m_lastEmission;
};
