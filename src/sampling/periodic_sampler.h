// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_sampler.h"

#include <QCoroTask>

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

/**
 * Takes a sample at once and then once per interval, for the commands that
 * keep watching (`sample --watch`, `exporter`). Never runs two samples at a
 * time: a sample that falls due while the previous one still runs is skipped
 * and reported, so a slow radio cannot pile up readings.
 */
class PeriodicSampler : public QObject
{
    Q_OBJECT

public:
    using SampleFunction = std::function<QCoro::Task<WiFiSample>()>;

    PeriodicSampler(SampleFunction sample, std::chrono::milliseconds interval, QObject *parent = nullptr);

    /** The first sample now, the next ones every interval. */
    void start();
    /** No sample falls due after this; one that runs finishes without being reported. */
    void stop();

    [[nodiscard]] bool isSampling() const { return m_isSampling; }

Q_SIGNALS:
    /** A sample finished; `durationSeconds` is how long it took. */
    void sampleTaken(const WiFiSample &sample, double durationSeconds);
    /** A sample fell due while the previous one was still running. */
    void sampleSkipped();

private:
    void sampleIsDue();
    QCoro::Task<> takeSample();

    SampleFunction m_sample;
    QTimer m_timer;
    bool m_isSampling = false;
    /** Raised by stop(), so a sample that was running is dropped. */
    int m_generation = 0;
};
