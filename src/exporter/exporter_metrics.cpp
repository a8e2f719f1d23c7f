// SPDX-License-Identifier: MIT
#include "exporter_metrics.h"

#include "wifi_labels.h"

#include <QHash>

using namespace Qt::StringLiterals;
using Exposition::Labels;
using Exposition::MetricFamily;
using Exposition::MetricType;
using Exposition::Sample;

namespace {

// Names in one place, so the catalogue and the values cannot drift apart.
namespace Name {
const QString buildInfo = u"pelorin_build_info"_s;
const QString samplesTaken = u"pelorin_samples_taken_total"_s;
const QString samplesFailed = u"pelorin_samples_failed_total"_s;
const QString sampleTimestamp = u"pelorin_sample_timestamp_seconds"_s;
const QString sampleDuration = u"pelorin_sample_duration_seconds"_s;
const QString adapterPresent = u"pelorin_wifi_adapter_present"_s;
const QString radioOn = u"pelorin_wifi_radio_on"_s;
const QString linkUp = u"pelorin_wifi_link_up"_s;
const QString linkInfo = u"pelorin_wifi_link_info"_s;
const QString signal = u"pelorin_wifi_signal_dbm"_s;
const QString noise = u"pelorin_wifi_noise_dbm"_s;
const QString noiseEstimated = u"pelorin_wifi_noise_estimated"_s;
const QString snr = u"pelorin_wifi_snr_decibels"_s;
const QString linkRate = u"pelorin_wifi_link_rate_bytes_per_second"_s;
const QString quality = u"pelorin_wifi_quality_score"_s;
const QString routerLatency = u"pelorin_router_latency_seconds"_s;
const QString scanSucceeded = u"pelorin_scan_succeeded"_s;
const QString scanTimestamp = u"pelorin_scan_timestamp_seconds"_s;
const QString scanNetworks = u"pelorin_scan_networks"_s;
const QString scanStrongest = u"pelorin_scan_strongest_signal_dbm"_s;
const QString speedDownload = u"pelorin_speedtest_download_bytes_per_second"_s;
const QString speedUpload = u"pelorin_speedtest_upload_bytes_per_second"_s;
const QString speedTimestamp = u"pelorin_speedtest_timestamp_seconds"_s;
const QString schedulePeriod = u"pelorin_speedtest_schedule_period_seconds"_s;
const QString scheduledRuns = u"pelorin_speedtest_scheduled_runs_total"_s;
const QString scheduledFailures = u"pelorin_speedtest_scheduled_failures_total"_s;
} // namespace Name

/** Rates go out in bytes per second, Prometheus' base unit; the readings are in megabits per second. */
constexpr double bytesPerSecondPerMbps = 1e6 / 8;

double seconds(const QDateTime &time)
{
    return double(time.toMSecsSinceEpoch()) / 1000.0;
}

double flag(bool value)
{
    return value ? 1 : 0;
}

/** The link's labels: where it is, and with `withNames` which network and access point. */
Labels linkLabels(const WiFiSample &sample, const ExpositionOptions &options)
{
    const WiFiSampleData &data = sample.data;
    Labels labels{
        {u"interface"_s, data.interfaceName.value_or(QString())},
        {u"band"_s, data.channel ? label(bandOfChannel(data.channel)) : QString()},
        {u"channel"_s, data.channel ? QString::number(data.channel->channelNumber) : QString()},
        {u"phy_mode"_s, phyModeName(int(data.phyMode)).value_or(QString())},
    };
    if (options.withNames) {
        labels.append({u"network"_s, data.ssid.value_or(QString())});
        labels.append({u"bssid"_s, sample.snapshot.bssid.value_or(QString())});
    }
    return labels;
}

/** The values of each family by name; families without an entry are declared without samples. */
QHash<QString, QList<Sample>> samplesByName(const ExporterReadings &readings, const ExpositionOptions &options)
{
    QHash<QString, QList<Sample>> samples;
    const auto one = [&samples](const QString &name, double value) { samples[name] = {Sample{{}, value}}; };

    samples[Name::buildInfo] = {Sample{{{u"version"_s, readings.version}}, 1}};
    one(Name::samplesTaken, double(readings.samplesTaken));
    one(Name::samplesFailed, double(readings.samplesFailed));

    if (readings.sample) {
        const WiFiSnapshot &snapshot = readings.sample->snapshot;
        const WiFiSampleData &data = readings.sample->data;
        one(Name::sampleTimestamp, seconds(snapshot.capturedAt));
        if (readings.sampleDurationSeconds)
            one(Name::sampleDuration, *readings.sampleDurationSeconds);
        one(Name::adapterPresent, flag(data.hasAdapter));
        one(Name::radioOn, flag(data.isPoweredOn));
        one(Name::linkUp, flag(data.hasLink));
        if (data.interfaceName)
            samples[Name::linkInfo] = {Sample{linkLabels(*readings.sample, options), 1}};
        // As in `pelorin sample --json`: the link's numbers only with a link, the noise only with the radio on.
        if (data.hasLink) {
            one(Name::signal, double(snapshot.signalDBm));
            one(Name::snr, double(snapshot.snr));
            one(Name::linkRate, double(snapshot.linkRateMbps) * bytesPerSecondPerMbps);
        }
        if (data.isPoweredOn) {
            one(Name::noise, double(snapshot.noiseDBm));
            one(Name::noiseEstimated, flag(snapshot.isNoiseEstimated));
        }
        one(Name::quality, double(snapshot.qualityScore));
        if (snapshot.pingMS)
            one(Name::routerLatency, *snapshot.pingMS / 1000.0);
    }

    if (readings.scan) {
        const ChannelScanReport &scan = *readings.scan;
        one(Name::scanSucceeded, flag(!scan.scan.errorMessage));
        if (scan.scannedAt.isValid())
            one(Name::scanTimestamp, seconds(scan.scannedAt));
        for (const WiFiChannelTraffic &row : scan.scan.channels) {
            const Labels labels{{u"band"_s, row.bandLabel()}, {u"channel"_s, QString::number(row.channel)}};
            samples[Name::scanNetworks].append(Sample{labels, double(row.networkCount)});
            samples[Name::scanStrongest].append(Sample{labels, double(row.strongestRSSI)});
        }
    }

    if (readings.lastSpeedTest) {
        one(Name::speedDownload, readings.lastSpeedTest->downloadMbps * bytesPerSecondPerMbps);
        one(Name::speedUpload, readings.lastSpeedTest->uploadMbps * bytesPerSecondPerMbps);
        if (readings.lastSpeedTest->testedAt.isValid())
            one(Name::speedTimestamp, seconds(readings.lastSpeedTest->testedAt));
    }
    if (readings.scheduledSpeedTests) {
        one(Name::schedulePeriod, readings.scheduledSpeedTests->periodSeconds);
        one(Name::scheduledRuns, double(readings.scheduledSpeedTests->dueCount));
        one(Name::scheduledFailures, double(readings.scheduledSpeedTests->failureCount));
    }
    return samples;
}

} // namespace

const QList<MetricDescription> &exporterMetricCatalogue()
{
    static const QList<MetricDescription> catalogue{
        {Name::buildInfo, MetricType::Gauge, u"Always 1; the version label names the Pelorin that serves these metrics."_s,
         {u"version"_s}, {}},
        {Name::samplesTaken, MetricType::Counter, u"Samples of the Wi-Fi link that finished since the exporter started."_s,
         {}, {}},
        {Name::samplesFailed, MetricType::Counter,
         u"Samples that gave no reading of a Wi-Fi adapter (none found, or not the one asked for) or fell due while "
         "the previous sample was still running."_s,
         {}, {}},
        {Name::sampleTimestamp, MetricType::Gauge, u"When the latest sample was taken, in seconds since the Unix epoch."_s,
         {}, {}},
        {Name::sampleDuration, MetricType::Gauge,
         u"How long the latest sample took, including the router latency probe, in seconds."_s, {}, {}},
        {Name::adapterPresent, MetricType::Gauge,
         u"1 when the latest sample found the Wi-Fi adapter it watches, else 0."_s, {}, {}},
        {Name::radioOn, MetricType::Gauge, u"1 when the Wi-Fi radio is on, else 0."_s, {}, {}},
        {Name::linkUp, MetricType::Gauge, u"1 while the adapter is joined to an access point and reports its signal, else 0."_s,
         {}, {}},
        {Name::linkInfo, MetricType::Gauge,
         u"Always 1; the labels name the adapter, the band, channel and PHY mode of the link (empty when not known)."_s,
         {u"interface"_s, u"band"_s, u"channel"_s, u"phy_mode"_s}, {u"network"_s, u"bssid"_s}},
        {Name::signal, MetricType::Gauge, u"Signal strength of the access point, in dBm; absent without a link."_s, {}, {}},
        {Name::noise, MetricType::Gauge, u"Noise floor, in dBm; absent with the radio off."_s, {}, {}},
        {Name::noiseEstimated, MetricType::Gauge,
         u"1 when the driver reports no noise and the noise floor is the reference value, else 0."_s, {}, {}},
        {Name::snr, MetricType::Gauge, u"Signal-to-noise ratio, in decibels; absent without a link."_s, {}, {}},
        {Name::linkRate, MetricType::Gauge, u"Transmit rate of the link, in bytes per second; absent without a link."_s, {}, {}},
        {Name::quality, MetricType::Gauge, u"Pelorin's quality score of the link, 0 (offline) to 100."_s, {}, {}},
        {Name::routerLatency, MetricType::Gauge,
         u"Round trip to the router by the latency probe, in seconds; absent when it could not be measured."_s, {}, {}},
        {Name::scanSucceeded, MetricType::Gauge, u"1 when the latest scan of nearby networks could read them, else 0."_s,
         {}, {}},
        {Name::scanTimestamp, MetricType::Gauge, u"When the latest scan of nearby networks was read, in seconds since the Unix epoch."_s,
         {}, {}},
        {Name::scanNetworks, MetricType::Gauge, u"Nearby networks the latest scan found on each channel."_s,
         {u"band"_s, u"channel"_s}, {}},
        {Name::scanStrongest, MetricType::Gauge,
         u"Signal of the strongest nearby network the latest scan found on each channel, in dBm."_s,
         {u"band"_s, u"channel"_s}, {}},
        {Name::speedDownload, MetricType::Gauge,
         u"Download rate of the last completed speed test, in bytes per second; absent before the first."_s, {}, {}},
        {Name::speedUpload, MetricType::Gauge,
         u"Upload rate of the last completed speed test, in bytes per second; absent before the first."_s, {}, {}},
        {Name::speedTimestamp, MetricType::Gauge,
         u"When the last completed speed test ran, in seconds since the Unix epoch."_s, {}, {}},
        {Name::schedulePeriod, MetricType::Gauge,
         u"Time between the exporter's scheduled speed tests, in seconds; absent when none are scheduled."_s, {}, {}},
        {Name::scheduledRuns, MetricType::Counter,
         u"Scheduled speed tests that fell due since the exporter started, whether they ran or were skipped."_s, {}, {}},
        {Name::scheduledFailures, MetricType::Counter,
         u"Scheduled speed tests that failed, or were skipped because the previous one was still running."_s, {}, {}},
    };
    return catalogue;
}

QList<MetricFamily> exporterMetricFamilies(const ExporterReadings &readings, const ExpositionOptions &options)
{
    const QHash<QString, QList<Sample>> samples = samplesByName(readings, options);
    QList<MetricFamily> families;
    for (const MetricDescription &description : exporterMetricCatalogue())
        families.append({description.name, description.type, description.help, samples.value(description.name)});
    return families;
}

QByteArray formatExporterMetrics(const ExporterReadings &readings, const ExpositionOptions &options)
{
    return Exposition::format(exporterMetricFamilies(readings, options));
}
