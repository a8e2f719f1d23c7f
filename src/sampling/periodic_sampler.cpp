// SPDX-License-Identifier: MIT
#include "periodic_sampler.h"

#include <QElapsedTimer>
#include <QPointer>

PeriodicSampler::PeriodicSampler(SampleFunction sample, std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent)
    , m_sample(std::move(sample))
{
    m_timer.setInterval(interval);
    // The interval is measured from due time to due time, not from the end of a sample.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PeriodicSampler::sampleIsDue);
}

void PeriodicSampler::start()
{
    m_timer.start();
    sampleIsDue();
}

void PeriodicSampler::stop()
{
    m_timer.stop();
    ++m_generation;
    m_isSampling = false;
}

void PeriodicSampler::sampleIsDue()
{
    if (m_isSampling) {
        Q_EMIT sampleSkipped();
        return;
    }
    takeSample();
}

QCoro::Task<> PeriodicSampler::takeSample()
{
    m_isSampling = true;
    const int generation = m_generation;
    // The sampler may go away while the sample runs; the copy of the function keeps its captures alive.
    const QPointer<PeriodicSampler> self(this);
    const SampleFunction sample = m_sample;
    QElapsedTimer clock;
    clock.start();
    // A named task, not a temporary of the co_await: GCC 12 destroys those twice.
    QCoro::Task<WiFiSample> sampling = sample();
    const WiFiSample result = co_await sampling;
    if (!self || generation != m_generation)
        co_return;
    m_isSampling = false;
    Q_EMIT sampleTaken(result, double(clock.nsecsElapsed()) / 1e9);
}
