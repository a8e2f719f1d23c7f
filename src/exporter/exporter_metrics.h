// SPDX-License-Identifier: MIT
#pragma once

#include "channel_scan_report.h"
#include "exposition.h"
#include "scheduled_speed_tests.h"
#include "speed_test_records.h"
#include "wifi_sampler.h"

#include <QStringList>

#include <optional>

/** What the exporter knows at one moment; every scrape is formatted from the latest of these. */
struct ExporterReadings
{
    QString version;
    /** The latest sample that finished, and how long it took. */
    std::optional<WiFiSample> sample;
    std::optional<double> sampleDurationSeconds;
    /** The latest periodic scan of nearby networks. */
    std::optional<ChannelScanReport> scan;
    /** The last completed speed test, as the app stored it. */
    std::optional<SpeedTestSnapshot> lastSpeedTest;
    /** The exporter's own speed tests, when they are scheduled (--speedtest-every). */
    std::optional<ScheduledSpeedTestCounts> scheduledSpeedTests;
    quint64 samplesTaken = 0;
    quint64 samplesFailed = 0;
};

struct ExpositionOptions
{
    /** Adds the network's name and the access point's BSSID to the link's labels; they can locate a person. */
    bool withNames = false;
};

/** One metric the exporter serves: what docs/exporter.md documents for it. */
struct MetricDescription
{
    QString name;
    Exposition::MetricType type = Exposition::MetricType::Gauge;
    QString help;
    /** Its labels; those only served with `--with-names` are listed in `nameLabels`. */
    QStringList labels;
    QStringList nameLabels;
};

/** Every metric the exporter serves, in the order it serves them. */
[[nodiscard]] const QList<MetricDescription> &exporterMetricCatalogue();

/** The readings as metric families, in catalogue order; unknown values have no sample. */
[[nodiscard]] QList<Exposition::MetricFamily> exporterMetricFamilies(const ExporterReadings &readings,
                                                                     const ExpositionOptions &options);

/** The readings as the body of a scrape of /metrics. */
[[nodiscard]] QByteArray formatExporterMetrics(const ExporterReadings &readings, const ExpositionOptions &options);
