// SPDX-License-Identifier: MIT
#include "speed_test_schedule.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

SpeedTestSchedule::SpeedTestSchedule(std::chrono::milliseconds period, std::function<double()> randomFraction)
    : m_period(period)
    , m_randomFraction(std::move(randomFraction))
    , m_nextDueAt(dueTimeOf(0))
{
}

std::chrono::milliseconds SpeedTestSchedule::dueTimeOf(qint64 slot) const
{
    // From 1 ms, so that the first run never falls at the start, to a tenth of the period.
    const double fraction = std::clamp(m_randomFraction(), 0.0, 1.0);
    const auto longestDelay = m_period / 10;
    const auto delay = 1ms + std::chrono::milliseconds(qint64(std::floor(fraction * double((longestDelay - 1ms).count()))));
    return slot * m_period + delay;
}

SpeedTestSchedule::Action SpeedTestSchedule::fallDue(std::chrono::milliseconds now)
{
    ++m_dueCount;
    const Action action = m_isRunning ? Action::Skip : Action::Start;
    if (action == Action::Skip)
        ++m_failureCount;
    m_isRunning = true;
    do {
        m_nextDueAt = dueTimeOf(++m_slot);
    } while (m_nextDueAt <= now);
    return action;
}

void SpeedTestSchedule::finish(bool hasSucceeded)
{
    m_isRunning = false;
    if (!hasSucceeded)
        ++m_failureCount;
}

std::optional<std::chrono::milliseconds> parseSpeedTestPeriod(QStringView text, std::chrono::milliseconds shortest)
{
    if (text.isEmpty())
        return std::nullopt;
    std::chrono::milliseconds period{0};
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype digitsStart = position;
        while (position < text.size() && text[position].isDigit() && text[position].unicode() < 128)
            ++position;
        if (position == digitsStart || position == text.size() || position - digitsStart > 9)
            return std::nullopt;
        const qint64 count = text.sliced(digitsStart, position - digitsStart).toString().toLongLong();
        switch (text[position].unicode()) {
        case 'd':
            period += std::chrono::hours(24 * count);
            break;
        case 'h':
            period += std::chrono::hours(count);
            break;
        case 'm':
            period += std::chrono::minutes(count);
            break;
        case 's':
            period += std::chrono::seconds(count);
            break;
        default:
            return std::nullopt;
        }
        ++position;
        if (period > longestSpeedTestPeriod)
            return std::nullopt;
    }
    if (period < shortest || period > longestSpeedTestPeriod)
        return std::nullopt;
    return period;
}
