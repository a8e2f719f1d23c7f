// SPDX-License-Identifier: MIT
#include "exporter_collector.h"

#include <QDateTime>

ExporterCollector::ExporterCollector(ExporterSources sources, std::chrono::milliseconds interval, QString version,
                                     QObject *parent)
    : QObject(parent)
    , m_sources(std::move(sources))
    , m_sampler(m_sources.sample, interval)
{
    m_readings.version = std::move(version);
    connect(&m_sampler, &PeriodicSampler::sampleTaken, this, &ExporterCollector::takeSample);
    connect(&m_sampler, &PeriodicSampler::sampleSkipped, this, [this] {
        ++m_readings.samplesFailed;
        Q_EMIT readingsChanged();
    });
}

void ExporterCollector::start()
{
    m_sampler.start();
}

void ExporterCollector::takeSample(const WiFiSample &sample, double durationSeconds)
{
    ++m_readings.samplesTaken;
    if (!sample.data.hasAdapter)
        ++m_readings.samplesFailed;
    m_readings.sample = sample;
    m_readings.sampleDurationSeconds = durationSeconds;
    if (m_sources.scan)
        m_readings.scan = m_sources.scan();
    // The app may have run a speed test since the last look.
    if (m_sources.lastSpeedTest)
        m_readings.lastSpeedTest = m_sources.lastSpeedTest();
    Q_EMIT readingsChanged();
}

void ExporterCollector::setScheduledSpeedTests(const ScheduledSpeedTestCounts &counts)
{
    m_readings.scheduledSpeedTests = counts;
    if (m_sources.lastSpeedTest)
        m_readings.lastSpeedTest = m_sources.lastSpeedTest();
    Q_EMIT readingsChanged();
}
