// SPDX-License-Identifier: MIT
#pragma once

#include "exporter_metrics.h"
#include "periodic_sampler.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

/** Where the exporter's readings come from; the exporter command wires the real ones (or the demo's), tests fakes. */
struct ExporterSources
{
    PeriodicSampler::SampleFunction sample;
    /** The periodic scan of nearby networks (cheap: what the system already knows); may be empty. */
    std::function<ChannelScanReport()> scan;
    /** The last completed speed test from the stored history, read afresh each time; may be empty. */
    std::function<std::optional<SpeedTestSnapshot>()> lastSpeedTest;
};

/**
 * Keeps the exporter's readings up to date on its own interval, never on a
 * scrape: each due time it samples the link and, once the sample is in,
 * reads the nearby networks and the stored speed-test result. No speed test
 * is ever started here.
 */
class ExporterCollector : public QObject
{
    Q_OBJECT

public:
    ExporterCollector(ExporterSources sources, std::chrono::milliseconds interval, QString version,
                      QObject *parent = nullptr);

    void start();

    [[nodiscard]] const ExporterReadings &readings() const { return m_readings; }

    /** The scheduled speed tests' counts changed; a run that ended shows as the last speed test at once. */
    void setScheduledSpeedTests(const ScheduledSpeedTestCounts &counts);

Q_SIGNALS:
    /** The readings changed: a sample finished or one was skipped. */
    void readingsChanged();

private:
    void takeSample(const WiFiSample &sample, double durationSeconds);

    ExporterSources m_sources;
    PeriodicSampler m_sampler;
    ExporterReadings m_readings;
};
