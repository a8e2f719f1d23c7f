// SPDX-License-Identifier: MIT
// `pelorin exporter`: the link's readings for Prometheus, sampled on the exporter's own interval.
#include "command_options.h"
#include "commands.h"
#include "interface_option.h"
#include "interval_option.h"

#include "default_providers.h"
#include "demo_preferences.h"
#include "demo_providers.h"
#include "exporter_collector.h"
#include "metrics_http_server.h"
#include "preferences_store.h"
#include "settings_preferences_store.h"
#include "termination_signals.h"
#include "wifi_sampler.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

/** The last completed speed test in the store at `storePath` (the user's when empty), read from the file afresh. */
std::optional<SpeedTestSnapshot> storedLastSpeedTest(const QString &storePath)
{
    const auto store = storePath.isEmpty() ? SettingsPreferencesStore::forCurrentUser()
                                           : SettingsPreferencesStore::atPath(storePath);
    const auto bytes = store->data(QString::fromLatin1(PreferenceKey::lastSpeedTest));
    return bytes ? decodeSpeedTestSnapshot(*bytes) : std::nullopt;
}

ExporterSources exporterSources(bool isDemo, const QString &pinnedInterface, const QString &storePath)
{
    WiFiMonitorProviders providers;
    std::shared_ptr<WiFiSampler> sampler;
    if (isDemo) {
        providers = demoProviders();
        sampler = demoSampler();
    } else {
        addChannelProviders(providers, pinnedInterface);
        sampler = defaultSampler(pinnedInterface);
    }
    const auto scan = providers.scanChannelTraffic;
    return ExporterSources{
        .sample = [sampler] { return sampler->sampleWithData(); },
        .scan = [scan] { return ChannelScanReport{.scan = scan(), .scannedAt = QDateTime::currentDateTimeUtc()}; },
        .lastSpeedTest = [storePath] { return storedLastSpeedTest(storePath); },
    };
}

int runExporter(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CommandOptions options(
        u"exporter"_s,
        u"Serves the Wi-Fi link's readings to Prometheus over HTTP: /metrics in the Prometheus text format, / a "
        "short page naming it. It samples on its own interval, never on a scrape, and each scrape gets the latest "
        "readings at once: link, signal, noise, SNR, rate, quality, router latency, channel and band, the nearby "
        "networks per channel of the latest scan, and the last speed test the app stored (it never starts one). "
        "It runs until SIGINT or SIGTERM. Network names and BSSIDs are left out unless --with-names is given. "
        "Every metric is described in docs/exporter.md of Pelorin's source.\n\n"
        "Exit status: 0 when ended by a signal, 2 on bad usage or when it cannot listen."_s);
    const QCommandLineOption listenOption(
        u"listen"_s,
        u"Listen on this address and port (default 127.0.0.1:%1, this computer only). ADDRESS is an IPv4 "
        "address, an IPv6 address in brackets ([::1]) or localhost; 0.0.0.0 or [::] lets other computers scrape."_s
            .arg(defaultExporterPort),
        u"address:port"_s);
    const QCommandLineOption withNamesOption(
        u"with-names"_s, u"Also serve the network's name and the access point's BSSID as labels of "
                         "pelorin_wifi_link_info. They can tell where the computer is."_s);
    const QCommandLineOption storeOption(
        u"store"_s, u"Read the last speed test from this preferences file instead of the user's."_s, u"file"_s);
    const QCommandLineOption demoOption(
        u"demo"_s, u"Serve the demo's simulated link and nearby networks (and the demo's stored speed test) "
                   "instead of this computer's, to try a dashboard."_s);
    options.parser().addOption(listenOption);
    options.parser().addOption(withNamesOption);
    const IntervalCommandOption intervalOption(10);
    intervalOption.addTo(options.parser());
    const InterfaceCommandOption interfaceOption;
    interfaceOption.addTo(options.parser());
    options.parser().addOption(storeOption);
    options.parser().addOption(demoOption);
    if (const int exitCode = options.parse(arguments, out, err); exitCode >= 0)
        return exitCode;

    const auto interval = intervalOption.interval(options.parser(), u"exporter"_s, err);
    if (!interval)
        return CommandLine::exitUsage;
    ListenAddress listenAddress{QHostAddress(QHostAddress::LocalHost), defaultExporterPort};
    if (options.parser().isSet(listenOption)) {
        const QString text = options.parser().value(listenOption);
        const auto parsed = parseListenAddress(text);
        if (!parsed) {
            err << "pelorin exporter: --listen takes ADDRESS:PORT (127.0.0.1:" << defaultExporterPort
                << ", [::1]:" << defaultExporterPort << ", 0.0.0.0:" << defaultExporterPort << "), not '" << text
                << "'\n";
            return CommandLine::exitUsage;
        }
        listenAddress = *parsed;
    }
    const bool isDemo = options.parser().isSet(demoOption);
    const QString pinnedInterface = isDemo ? QString() : interfaceOption.pinnedInterface(options.parser(), QSettings());
    QString storePath = options.parser().value(storeOption);
    if (storePath.isEmpty() && isDemo)
        storePath = demoPreferencesPath();

    MetricsHttpServer server;
    const auto listening = server.listen(listenAddress);
    if (const auto *failure = std::get_if<ListenFailure>(&listening)) {
        err << "pelorin exporter: cannot listen on " << listenAddress.authority() << ": " << failure->message << '\n';
        return CommandLine::exitUsage;
    }
    if (!isDemo) {
        // Said once; the exporter goes on, since the adapter may be plugged in later.
        [[maybe_unused]] const bool isPresent = confirmPinnedInterface(u"exporter"_s, pinnedInterface, err);
    }

    const ExpositionOptions expositionOptions{.withNames = options.parser().isSet(withNamesOption)};
    ExporterCollector collector(exporterSources(isDemo, pinnedInterface, storePath), *interval,
                                QStringLiteral(PELORIN_VERSION));
    QObject::connect(&collector, &ExporterCollector::readingsChanged, &collector, [&] {
        server.setMetrics(formatExporterMetrics(collector.readings(), expositionOptions));
    });
    server.setMetrics(formatExporterMetrics(collector.readings(), expositionOptions));

    err << "pelorin exporter: serving http://" << std::get<ListenAddress>(listening).authority()
        << "/metrics, a sample every " << double(interval->count()) / 1000 << " s\n";
    err.flush();
    quitOnTerminationSignals(QCoreApplication::instance());
    collector.start();
    QCoreApplication::exec();
    return CommandLine::exitSuccess;
}

} // namespace

CommandLine::Command exporterCommand()
{
    return {u"exporter"_s, u"serve the link's readings to Prometheus"_s, runExporter};
}
