// SPDX-License-Identifier: MIT
#include "scheduled_speed_tests.h"

#include "exporter_log.h"
#include "wifi_monitor.h"

#include <QRandomGenerator>

ScheduledSpeedTests::ScheduledSpeedTests(std::chrono::milliseconds period, MonitorFactory makeMonitor, QObject *parent)
    : QObject(parent)
    , m_schedule(period, [] { return QRandomGenerator::global()->generateDouble(); })
    , m_makeMonitor(std::move(makeMonitor))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ScheduledSpeedTests::fallDue);
}

ScheduledSpeedTests::~ScheduledSpeedTests() = default;

void ScheduledSpeedTests::start()
{
    m_clock.start();
    armTimer();
}

ScheduledSpeedTestCounts ScheduledSpeedTests::counts() const
{
    return {.periodSeconds = double(m_schedule.period().count()) / 1000,
            .dueCount = m_schedule.dueCount(),
            .failureCount = m_schedule.failureCount()};
}

void ScheduledSpeedTests::armTimer()
{
    const auto now = std::chrono::milliseconds(m_clock.elapsed());
    m_timer.start(std::max(std::chrono::milliseconds(0), m_schedule.nextDueAt() - now));
    qCDebug(lcExporter, "Next scheduled speed test in %lld s",
            static_cast<long long>((m_schedule.nextDueAt() - now).count() / 1000));
}

void ScheduledSpeedTests::fallDue()
{
    const auto action = m_schedule.fallDue(std::chrono::milliseconds(m_clock.elapsed()));
    armTimer();
    if (action == SpeedTestSchedule::Action::Skip) {
        qCWarning(lcExporter, "Scheduled speed test skipped: the previous one is still running");
        Q_EMIT countsChanged();
        return;
    }
    qCInfo(lcExporter, "Scheduled speed test started");
    m_monitor = m_makeMonitor();
    // Queued: the monitor announces the ended status before it stores the result, in the same call.
    connect(m_monitor.get(), &WiFiMonitor::speedTestStatusChanged, this, &ScheduledSpeedTests::endRunIfDone,
            Qt::QueuedConnection);
    Q_EMIT countsChanged();
    m_monitor->startSpeedTest();
}

void ScheduledSpeedTests::endRunIfDone()
{
    if (!m_monitor || m_monitor->speedTestStatus().isRunning())
        return;
    const SpeedTestStatus status = m_monitor->speedTestStatus();
    if (const auto *result = status.snapshot()) {
        qCInfo(lcExporter, "Scheduled speed test: %.1f Mbit/s down, %.1f Mbit/s up (%s)", result->downloadMbps,
               result->uploadMbps, qPrintable(result->serverName));
    } else {
        qCWarning(lcExporter, "Scheduled speed test failed: %s", qPrintable(status.messageValue()));
    }
    m_schedule.finish(status.snapshot() != nullptr);
    // Its store saved the result already; the run's last steps may still be on their way out.
    m_monitor.release()->deleteLater();
    Q_EMIT countsChanged();
}
