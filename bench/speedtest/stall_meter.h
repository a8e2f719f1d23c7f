// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <chrono>

/** The longest gap between two turns of this thread's event loop while it lives. */
class StallMeter
{
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(std::chrono::milliseconds(1));
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longestMS = qMax(m_longestMS, double(m_sinceLastTurn.nsecsElapsed()) / 1e6);
            m_sinceLastTurn.restart();
        });
        m_sinceLastTurn.start();
        m_timer.start();
    }
    [[nodiscard]] double longestMS() const { return m_longestMS; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceLastTurn;
    double m_longestMS = 0;
};
