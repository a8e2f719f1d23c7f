// SPDX-License-Identifier: MIT
// `pelorin exporter`: the link's readings for Prometheus, sampled on the exporter's own interval.
#include "command_options.h"
#include "commands.h"
#include "interface_option.h"
#include "interval_option.h"
#include "speed_test_command_options.h"

#include "default_providers.h"
#include "demo_preferences.h"
#include "demo_providers.h"
#include "exporter_collector.h"
#include "metrics_http_server.h"
#include "network_profile.h"
#include "preferences_store.h"
#include "scheduled_speed_tests.h"
#include "settings_preferences_store.h"
#include "termination_signals.h"
#include "wifi_monitor.h"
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
    // Nothing stored gives nullopt; stored bytes give whatever the decoder makes of them, which
    // may also be nullopt.
    const auto bytes = store->data(QString::fromLatin1(PreferenceKey::lastSpeedTest));
    return bytes ? decodeSpeedTestSnapshot(*bytes) : std::nullopt;
}

// Bundles the readings the collector asks for as callables. They outlive this function, so each
// captures by value: the sampler through a shared pointer, the scan as a copied function, the
// store as its path.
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
    // A braced list is evaluated in order, so `scannedAt` is read after scan() has returned and
    // marks the scan's end. `freshScan` is left unset, which in this report means that only the
    // cache was read.
    return ExporterSources{
        .sample = [sampler] { return sampler->sampleWithData(); },
        .scan = [scan] { return ChannelScanReport{.scan = scan(), .scannedAt = QDateTime::currentDateTimeUtc()}; },
        .lastSpeedTest = [storePath] { return storedLastSpeedTest(storePath); },
    };
}

/**
 * The shortest period --speedtest-every takes: an hour, so that no fleet
 * runs M-Lab's servers hot. Only the tests of the scheduled runs shorten it,
 * through PELORIN_TEST_SHORTEST_SPEEDTEST_PERIOD (a period such as "2s"),
 * which nothing else sets.
 */
std::chrono::milliseconds shortestSpeedTestPeriodAllowed()
{
    const QString forTests = qEnvironmentVariable("PELORIN_TEST_SHORTEST_SPEEDTEST_PERIOD");
    // The override has a floor of its own, one second. A value the parser does not accept falls
    // through to the usual minimum below.
    if (const auto shortened = parseSpeedTestPeriod(forTests, std::chrono::seconds(1)))
        return *shortened;
    return shortestSpeedTestPeriod;
}

/** The monitor of one scheduled run: the app's preferences, server list and speed-test engine. */
ScheduledSpeedTests::MonitorFactory scheduledRunMonitor(bool isDemo, EndpointSettings endpoints, QString storePath,
                                                        const ExporterCollector &collector)
{
    // `collector` is held by reference while the rest is held by value, so the factory must not be
    // called once the collector is gone. Each call opens its own store object and builds a new
    // monitor.
    return [isDemo, endpoints = std::move(endpoints), storePath = std::move(storePath), &collector] {
        WiFiMonitorOptions options{.preferencesStore = storePath.isEmpty() ? SettingsPreferencesStore::forCurrentUser()
                                                                           : SettingsPreferencesStore::atPath(storePath),
                                   .autoStart = false};
        // The demo takes its full set of providers and does not use `endpoints`; a real run adds
        // only what a speed test needs.
        if (isDemo)
            options.providers = demoProviders();
        else
            addSpeedTestProviders(options.providers, endpoints);
        auto monitor = std::make_unique<WiFiMonitor>(std::move(options));
        // The result carries the name of the network it ran on, as in the panel.
        if (const auto &sample = collector.readings().sample)
            monitor->handleNetworkChange(networkIdentifier(sample->snapshot));
        // Until the collector has its first sample there is no network to name, and the monitor is
        // returned without one.
        return monitor;
    };
}

// Works in stages: parse and check the options, bind the port, wire the collector to the server,
// then run the event loop. The connected lambdas capture locals by reference, so those objects
// have to live in this function until exec() returns.
int runExporter(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CommandOptions options(
        u"exporter"_s,
        u"Serves the Wi-Fi link's readings to Prometheus over HTTP: /metrics in the Prometheus text format, / a "
        "short page naming it. It samples on its own interval, never on a scrape, and each scrape gets the latest "
        "readings at once: link, signal, noise, SNR, rate, quality, router latency, channel and band, the nearby "
        "networks per channel of the latest scan, and the last speed test stored; with --speedtest-every it also "
        "runs speed tests on a schedule. It runs until SIGINT or SIGTERM. Network names and BSSIDs are left out "
        "unless --with-names is given. "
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
    const QCommandLineOption speedTestEveryOption(
        u"speedtest-every"_s,
        u"Also run a speed test against M-Lab every DURATION (at least 1h, at most 7d: 6h, 90m, 1d), each after "
        "a random delay of up to a tenth of it, the first one too; the result is stored as the app's are. "
        "Off unless given: each test moves some hundreds of megabytes on a fast link."_s,
        u"duration"_s);
    const QCommandLineOption demoOption(
        u"demo"_s, u"Serve the demo's simulated link and nearby networks (and the demo's stored speed test) "
                   "instead of this computer's, to try a dashboard."_s);
    // QCommandLineParser lists options in its help in the order they were added, so the sequence
    // of these calls, helpers included, is also the order a user reads.
    options.parser().addOptions({listenOption, withNamesOption});
    const IntervalCommandOption intervalOption(10);
    intervalOption.addTo(options.parser());
    const InterfaceCommandOption interfaceOption;
    interfaceOption.addTo(options.parser());
    options.parser().addOption(speedTestEveryOption);
    // --locate-url, --ca-file for the scheduled tests, and --store.
    const SpeedTestCommandOptions speedTestOptions;
    speedTestOptions.addTo(options.parser());
    options.parser().addOption(demoOption);
    // A result of zero or more is an exit code and ends the command here; a negative one means
    // carry on.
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
    // Stays empty without --speedtest-every, and further down that is what keeps the scheduler
    // from being created.
    std::optional<std::chrono::milliseconds> speedTestPeriod;
    if (options.parser().isSet(speedTestEveryOption)) {
        const QString text = options.parser().value(speedTestEveryOption);
        // With the usual minimum of an hour, 90m is accepted as 5400000 ms, while 30m yields no
        // value and ends in the usage error.
        speedTestPeriod = parseSpeedTestPeriod(text, shortestSpeedTestPeriodAllowed());
        if (!speedTestPeriod) {
            err << "pelorin exporter: --speedtest-every takes a duration from 1h to 7d (6h, 90m, 1d), not '" << text
                << "'\n";
            return CommandLine::exitUsage;
        }
    }
    const auto endpoints = speedTestOptions.endpoints(options.parser(), u"exporter"_s, err);
    if (!endpoints)
        return CommandLine::exitUsage;
    const bool isDemo = options.parser().isSet(demoOption);
    // The demo's link is simulated, so no adapter is pinned there, whatever the options or
    // settings say.
    const QString pinnedInterface = isDemo ? QString() : interfaceOption.pinnedInterface(options.parser(), QSettings());
    // An explicit --store wins, in the demo too. Otherwise the demo gets its own preferences file,
    // and a normal run keeps the path empty, which the helpers above turn into the current user's
    // store.
    QString storePath = options.parser().value(u"store"_s);
    if (storePath.isEmpty() && isDemo)
        storePath = demoPreferencesPath();

    // The port is bound before the collector is built, so an address that cannot be used ends the
    // command before any sampling or speed test begins.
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
    // The page is formatted when readings change, not when somebody scrapes, so the cost of
    // building it does not depend on how many scrapers there are.
    QObject::connect(&collector, &ExporterCollector::readingsChanged, &collector, [&] {
        server.setMetrics(formatExporterMetrics(collector.readings(), expositionOptions));
    });
    // Declared after `collector` and therefore destroyed before it: the monitor factory inside
    // holds a reference to the collector.
    std::unique_ptr<ScheduledSpeedTests> scheduledSpeedTests;
    if (speedTestPeriod) {
        scheduledSpeedTests = std::make_unique<ScheduledSpeedTests>(
            *speedTestPeriod, scheduledRunMonitor(isDemo, *endpoints, storePath, collector));
        QObject::connect(scheduledSpeedTests.get(), &ScheduledSpeedTests::countsChanged, &collector,
                         [&] { collector.setScheduledSpeedTests(scheduledSpeedTests->counts()); });
        // The signal above reports only changes, so the starting counts are handed over once by
        // hand.
        collector.setScheduledSpeedTests(scheduledSpeedTests->counts());
    }
    // Gives the server a page before the first readingsChanged, made from what the collector holds
    // before it starts.
    server.setMetrics(formatExporterMetrics(collector.readings(), expositionOptions));

    // The address printed is the one listen() returned, not the one asked for. Dividing as double
    // keeps fractions: 1500 ms reads as 1.5 s.
    err << "pelorin exporter: serving http://" << std::get<ListenAddress>(listening).authority()
        << "/metrics, a sample every " << double(interval->count()) / 1000 << " s";
    if (speedTestPeriod)
        err << ", a speed test every " << double(speedTestPeriod->count()) / 1000 << " s";
    err << '\n';
    // QTextStream buffers its output; without the flush this line could stay unseen for as long as
    // the event loop runs.
    err.flush();
    quitOnTerminationSignals(QCoreApplication::instance());
    // Sampling starts ahead of the scheduler, since a scheduled run takes its network name from
    // the collector's latest sample.
    collector.start();
    if (scheduledSpeedTests)
        scheduledSpeedTests->start();
    QCoreApplication::exec();
    // The event loop's own return value is dropped: once it has ended, the command counts as
    // successful.
    return CommandLine::exitSuccess;
}

} // namespace

// Gives other files their way to runExporter, which the anonymous namespace otherwise hides from
// them.
CommandLine::Command exporterCommand()
{
    return {u"exporter"_s, u"serve the link's readings to Prometheus"_s, runExporter};
}
