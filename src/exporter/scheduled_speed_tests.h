// SPDX-License-Identifier: MIT
#pragma once

#include "speed_test_schedule.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class WiFiMonitor;

/** What the exporter serves of its scheduled speed tests. */
struct ScheduledSpeedTestCounts
{
    double periodSeconds = 0;
    quint64 dueCount = 0;
    quint64 failureCount = 0;
};

/**
 * Runs a speed test at each due time of a SpeedTestSchedule, through a
 * monitor made for the run, so that it goes as the panel's Run button's
 * would: the stored server list and preferred server, and the result added
 * to the stored history (and so served as the last speed test).
 */
class ScheduledSpeedTests : public QObject
{
    Q_OBJECT

public:
    /** Makes the monitor of one run, over the user's preferences and the speed-test engine. */
    using MonitorFactory = std::function<std::unique_ptr<WiFiMonitor>()>;

    ScheduledSpeedTests(std::chrono::milliseconds period, MonitorFactory makeMonitor, QObject *parent = nullptr);
    ~ScheduledSpeedTests() override;

    /** The schedule's start: the first run falls due after one random delay. */
    void start();

    [[nodiscard]] ScheduledSpeedTestCounts counts() const;

Q_SIGNALS:
    /** A due time came (a run started or was skipped), or a run ended with its result stored. */
    void countsChanged();

private:
    void fallDue();
    void endRunIfDone();
    void armTimer();

    SpeedTestSchedule m_schedule;
    MonitorFactory m_makeMonitor;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::unique_ptr<WiFiMonitor> m_monitor;
};
