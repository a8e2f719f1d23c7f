// SPDX-License-Identifier: MIT
// The exposition the exporter serves: the format's escaping and numbers, which readings become which
// samples, names only when asked for, the documentation of every metric, and promtool's verdict.
#include "exporter/promtool.h"
#include "required_tools.h"

#include "exporter_metrics.h"
#include "exposition.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using Exposition::MetricFamily;
using Exposition::MetricType;

Q_DECLARE_METATYPE(ExporterReadings)

namespace {

const QDateTime sampledAt(QDate(2026, 12, 15), QTime(10, 30, 15, 250), Qt::UTC);

WiFiSample linkedSample()
{
    WiFiSample sample;
    sample.snapshot = WiFiSnapshot{
        .capturedAt = sampledAt, .interfaceName = u"wlan0"_s, .networkName = u"Home \"5G\"\\office"_s,
        .bssid = u"02:00:5e:10:00:01"_s, .linkRateMbps = 866, .snr = 36, .signalDBm = -57, .noiseDBm = -93,
        .qualityScore = 88, .pingMS = 3.25, .status = ConnectionStatus::Excellent, .isNoiseEstimated = true};
    sample.data = WiFiSampleData{.hasAdapter = true, .isPoweredOn = true, .hasLink = true,
                                 .interfaceName = u"wlan0"_s, .ssid = u"Home \"5G\"\\office"_s,
                                 .channel = WiFiChannelRecord{36, WiFiBand::FiveGHz},
                                 .phyMode = WiFiPHYMode::IEEE80211ax};
    return sample;
}

ExporterReadings fullReadings()
{
    ExporterReadings readings{.version = u"0.1.0"_s, .sample = linkedSample(), .sampleDurationSeconds = 0.0125};
    readings.scan = ChannelScanReport{
        .scan = {.channels = {{WiFiBand::TwoPointFourGHz, 1, 4, -48, -70}, {WiFiBand::FiveGHz, 36, 2, -45, -60}}},
        .scannedAt = sampledAt.addSecs(1)};
    readings.lastSpeedTest = SpeedTestSnapshot{.testedAt = sampledAt.addDays(-1), .downloadMbps = 286.4,
                                               .uploadMbps = 41.7, .serverName = u"Demo"_s};
    readings.samplesTaken = 12;
    readings.samplesFailed = 1;
    return readings;
}

const MetricFamily *family(const QList<MetricFamily> &families, const QString &name)
{
    for (const MetricFamily &candidate : families) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

/** The one unlabelled value of a family, or NaN when it has no sample. */
double valueOf(const QList<MetricFamily> &families, const QString &name)
{
    const MetricFamily *found = family(families, name);
    return found && found->samples.size() == 1 ? found->samples.first().value
                                               : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

class ExpositionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelValuesAreEscaped_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("escaped");
        QTest::addRow("plain") << u"wlan0"_s << u"wlan0"_s;
        QTest::addRow("backslash") << u"a\\b"_s << u"a\\\\b"_s;
        QTest::addRow("double quote") << u"say \"hi\""_s << u"say \\\"hi\\\""_s;
        QTest::addRow("line feed") << u"two\nlines"_s << u"two\\nlines"_s;
        QTest::addRow("escape-looking text stays literal") << u"\\n"_s << u"\\\\n"_s;
        QTest::addRow("non-ASCII as it is") << u"Café ☕"_s << u"Café ☕"_s;
    }
    void labelValuesAreEscaped()
    {
        QFETCH(QString, value);
        QFETCH(QString, escaped);
        QCOMPARE(Exposition::escapeLabelValue(value), escaped);
        // HELP escapes the same but keeps quotes.
        QCOMPARE(Exposition::escapeHelp(value), QString(escaped).replace(u"\\\""_s, u"\""_s));
    }

    void valuesReadBack_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addRow("whole") << 866.0 << u"866"_s;
        QTest::addRow("negative") << -57.0 << u"-57"_s;
        QTest::addRow("fraction") << 0.00325 << u"0.00325"_s;
        QTest::addRow("large rate") << 108250000.0 << u"108250000"_s;
        QTest::addRow("epoch seconds with milliseconds") << 1797330615.25 << u"1797330615.25"_s;
        QTest::addRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"NaN"_s;
        QTest::addRow("infinity") << std::numeric_limits<double>::infinity() << u"+Inf"_s;
        QTest::addRow("minus infinity") << -std::numeric_limits<double>::infinity() << u"-Inf"_s;
    }
    void valuesReadBack()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Exposition::formatValue(value), text);
    }

    void familyIsHelpTypeAndSamples()
    {
        const QByteArray text = Exposition::format({
            MetricFamily{u"x_networks"_s, MetricType::Gauge, u"Networks\nper \\ channel"_s,
                         {{{{u"band"_s, u"5 GHz"_s}, {u"channel"_s, u"36"_s}}, 2}, {{}, 3}}},
            MetricFamily{u"x_samples_total"_s, MetricType::Counter, u"Samples."_s, {}},
        });
        QCOMPARE(text, "# HELP x_networks Networks\\nper \\\\ channel\n"
                       "# TYPE x_networks gauge\n"
                       "x_networks{band=\"5 GHz\",channel=\"36\"} 2\n"
                       "x_networks 3\n"
                       "# HELP x_samples_total Samples.\n"
                       "# TYPE x_samples_total counter\n"_ba);
    }

    void readingsBecomeSamples_data()
    {
        QTest::addColumn<ExporterReadings>("readings");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QStringList link{u"pelorin_wifi_signal_dbm"_s, u"pelorin_wifi_snr_decibels"_s,
                               u"pelorin_wifi_link_rate_bytes_per_second"_s};
        const QStringList radio{u"pelorin_wifi_noise_dbm"_s, u"pelorin_wifi_noise_estimated"_s};

        QTest::addRow("joined") << fullReadings() << link + radio + QStringList{u"pelorin_router_latency_seconds"_s,
                                                                               u"pelorin_speedtest_timestamp_seconds"_s}
                                << QStringList{};

        ExporterReadings noLatency = fullReadings();
        noLatency.sample->snapshot.pingMS.reset();
        QTest::addRow("router did not answer") << noLatency << link << QStringList{u"pelorin_router_latency_seconds"_s};

        ExporterReadings notJoined = fullReadings();
        notJoined.sample->data.hasLink = false;
        QTest::addRow("radio on, not joined") << notJoined << radio << link;

        ExporterReadings radioOff = fullReadings();
        radioOff.sample->data.hasLink = false;
        radioOff.sample->data.isPoweredOn = false;
        QTest::addRow("radio off") << radioOff << QStringList{u"pelorin_wifi_quality_score"_s} << link + radio;

        const ExporterReadings beforeFirstSample{.version = u"0.1.0"_s};
        QTest::addRow("before the first sample")
            << beforeFirstSample << QStringList{u"pelorin_samples_taken_total"_s, u"pelorin_build_info"_s}
            << link + radio
                   + QStringList{u"pelorin_wifi_link_up"_s, u"pelorin_wifi_quality_score"_s,
                                 u"pelorin_scan_networks"_s, u"pelorin_speedtest_download_bytes_per_second"_s};
    }
    void readingsBecomeSamples()
    {
        QFETCH(ExporterReadings, readings);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const QList<MetricFamily> families = exporterMetricFamilies(readings, {});
        // Every family is declared, with or without samples, so a dashboard sees the same names everywhere.
        QCOMPARE(families.size(), exporterMetricCatalogue().size());
        for (const QString &name : present)
            QVERIFY2(!family(families, name)->samples.isEmpty(), qPrintable(name));
        for (const QString &name : absent)
            QVERIFY2(family(families, name)->samples.isEmpty(), qPrintable(name));
    }

    void valuesInBaseUnits()
    {
        const QList<MetricFamily> families = exporterMetricFamilies(fullReadings(), {});
        QCOMPARE(valueOf(families, u"pelorin_wifi_link_rate_bytes_per_second"_s), 866e6 / 8);
        QCOMPARE(valueOf(families, u"pelorin_router_latency_seconds"_s), 0.00325);
        QCOMPARE(valueOf(families, u"pelorin_speedtest_download_bytes_per_second"_s), 286.4e6 / 8);
        QCOMPARE(valueOf(families, u"pelorin_speedtest_upload_bytes_per_second"_s), 41.7e6 / 8);
        QCOMPARE(valueOf(families, u"pelorin_sample_timestamp_seconds"_s), sampledAt.toMSecsSinceEpoch() / 1000.0);
        QCOMPARE(valueOf(families, u"pelorin_wifi_noise_estimated"_s), 1.0);
        QCOMPARE(valueOf(families, u"pelorin_samples_failed_total"_s), 1.0);
        const MetricFamily *networks = family(families, u"pelorin_scan_networks"_s);
        QCOMPARE(networks->samples.size(), 2);
        QCOMPARE(networks->samples.at(1),
                 (Exposition::Sample{{{u"band"_s, u"5 GHz"_s}, {u"channel"_s, u"36"_s}}, 2}));
        QCOMPARE(family(families, u"pelorin_scan_strongest_signal_dbm"_s)->samples.at(0).value, -48.0);
    }

    void namesOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("withNames");
        QTest::addRow("without --with-names") << false;
        QTest::addRow("with --with-names") << true;
    }
    void namesOnlyWhenAsked()
    {
        QFETCH(bool, withNames);
        const QByteArray text = formatExporterMetrics(fullReadings(), {.withNames = withNames});
        // The name and the BSSID may be nowhere else either.
        QCOMPARE(text.contains("02:00:5e:10:00:01"), withNames);
        QCOMPARE(text.contains("Home"), withNames);
        const QByteArray link = "pelorin_wifi_link_info{interface=\"wlan0\",band=\"5 GHz\",channel=\"36\",phy_mode=\"802.11ax\"";
        const QByteArray info = withNames
            ? link + ",network=\"Home \\\"5G\\\"\\\\office\",bssid=\"02:00:5e:10:00:01\"} 1"
            : link + "} 1";
        QVERIFY2(text.contains(info + '\n'), text.constData());
    }

    void promtoolAcceptsTheExposition_data()
    {
        QTest::addColumn<ExporterReadings>("readings");
        QTest::addColumn<bool>("withNames");
        QTest::addRow("everything, with names") << fullReadings() << true;
        QTest::addRow("everything, without names") << fullReadings() << false;
        ExporterReadings offline = fullReadings();
        offline.sample->data = WiFiSampleData{};
        offline.scan->scan = {.errorMessage = u"Wi-Fi is turned off."_s};
        QTest::addRow("no adapter, failed scan") << offline << false;
        QTest::addRow("before the first sample") << ExporterReadings{.version = u"0.1.0"_s} << true;
    }
    void promtoolAcceptsTheExposition()
    {
        PELORIN_REQUIRE_TOOL(u"promtool"_s, u"prometheus"_s);
        QFETCH(ExporterReadings, readings);
        QFETCH(bool, withNames);
        const QByteArray text = formatExporterMetrics(readings, {.withNames = withNames});
        const QString complaints = promtoolComplaints(text);
        QVERIFY2(complaints.isEmpty(), qPrintable(complaints + u"\n"_s + QString::fromUtf8(text)));
    }

    void everyMetricIsDocumented()
    {
        QFile file(QStringLiteral(PELORIN_SOURCE_DIR "/docs/exporter.md"));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString documentation = QString::fromUtf8(file.readAll());
        for (const MetricDescription &metric : exporterMetricCatalogue()) {
            // One table row per metric: `name` | type | labels | help.
            const QRegularExpression row(u"^\\| `%1` \\| %2 \\| ([^|]*)\\|"_s.arg(
                                             QRegularExpression::escape(metric.name), Exposition::typeName(metric.type)),
                                         QRegularExpression::MultilineOption);
            const QRegularExpressionMatch match = row.match(documentation);
            QVERIFY2(match.hasMatch(), qPrintable(u"docs/exporter.md has no row for "_s + metric.name + u" ("_s
                                                  + Exposition::typeName(metric.type) + u')'));
            for (const QString &label : metric.labels + metric.nameLabels)
                QVERIFY2(match.captured(1).contains(u'`' + label + u'`'),
                         qPrintable(metric.name + u" does not document its label "_s + label));
        }
    }
};

QTEST_GUILESS_MAIN(ExpositionTest)
#include "tst_exposition.moc"
