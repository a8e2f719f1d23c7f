// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <optional>

/**
 * When the exporter's scheduled speed tests fall due, as a rule over plain
 * times (milliseconds since the schedule started), so a fake clock can walk
 * it: one due time per period, each after a random delay of up to a tenth
 * of the period, so that a fleet started together does not test against
 * M-Lab at once; the first one after such a delay, never at the start. A
 * due time that finds the previous run still going is skipped and counted
 * as a failure, as is a run that fails.
 */
class SpeedTestSchedule
{
public:
    /** What to do when a due time comes. */
    enum class Action { Start, Skip };

    /** `randomFraction` gives a number in [0, 1) for each due time's delay. */
    SpeedTestSchedule(std::chrono::milliseconds period, std::function<double()> randomFraction);

    [[nodiscard]] std::chrono::milliseconds period() const { return m_period; }
    /** When the next run falls due, counted from the schedule's start. */
    [[nodiscard]] std::chrono::milliseconds nextDueAt() const { return m_nextDueAt; }
    [[nodiscard]] bool isRunning() const { return m_isRunning; }
    /** Due times so far, whether a run started or was skipped. */
    [[nodiscard]] quint64 dueCount() const { return m_dueCount; }
    /** Runs that failed, and due times skipped because a run was still going. */
    [[nodiscard]] quint64 failureCount() const { return m_failureCount; }

    /**
     * The next due time has come, at `now`: start a run, or skip it while the
     * previous one runs. Moves on to the first due time after `now`; those a
     * stalled clock passed by are not counted.
     */
    Action fallDue(std::chrono::milliseconds now);
    /** The run started last has ended. */
    void finish(bool hasSucceeded);

private:
    [[nodiscard]] std::chrono::milliseconds dueTimeOf(qint64 slot) const;

    std::chrono::milliseconds m_period;
    std::function<double()> m_randomFraction;
    qint64 m_slot = 0;
    std::chrono::milliseconds m_nextDueAt{0};
    bool m_isRunning = false;
    quint64 m_dueCount = 0;
    quint64 m_failureCount = 0;
};

/** The shortest and longest period of scheduled speed tests a user may ask for. */
inline constexpr std::chrono::milliseconds shortestSpeedTestPeriod = std::chrono::hours(1);
inline constexpr std::chrono::milliseconds longestSpeedTestPeriod = std::chrono::hours(24 * 7);

/**
 * "6h", "90m", "1h30m", "1d" as a period: whole numbers each followed by d,
 * h, m or s; nothing for other text or a period outside [`shortest`,
 * longestSpeedTestPeriod].
 */
[[nodiscard]] std::optional<std::chrono::milliseconds>
parseSpeedTestPeriod(QStringView text, std::chrono::milliseconds shortest = shortestSpeedTestPeriod);
