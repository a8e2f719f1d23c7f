// SPDX-License-Identifier: MIT
// `pelorin sample`: one reading of the Wi-Fi link, taken exactly as the app takes it.
#include "command_options.h"
#include "commands.h"
#include "interface_option.h"
#include "interval_option.h"

#include "default_providers.h"
#include "periodic_sampler.h"
#include "string_table.h"
#include "termination_signals.h"
#include "value_format.h"
#include "wifi_sample_json.h"
#include "wifi_sampler.h"

#include <QCoroTask>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QSettings>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

/** `externalAddressText` is printed when the external address was asked for. */
void printSnapshot(QTextStream &out, const WiFiSnapshot &snapshot, const std::optional<QString> &externalAddressText)
{
    // Pads the label to 18 columns so the values line up: "Network" has 7 letters and gets 11
    // spaces. The longest label, "External address" with 16, still keeps two. A longer one than 18
    // would not be cut but would push its value out of line.
    const auto line = [&out](const char *label, const QString &value) {
        out << QString::fromLatin1(label).leftJustified(18) << value << '\n';
    };
    // A copy, so the BSSID can be appended without touching the snapshot.
    QString network = snapshot.networkName;
    if (snapshot.bssid)
        network += u" (BSSID "_s + *snapshot.bssid + u')';
    line("Interface", snapshot.interfaceName);
    line("Network", network);
    line("Band", snapshot.bandLabel);
    line("Channel", snapshot.channelLabel);
    line("Protocol", snapshot.phyLabel);
    line("Link rate", ValueFormat::linkRate(snapshot.linkRateMbps));
    line("Signal", ValueFormat::dBm(snapshot.signalDBm));
    // The note keeps a reader from taking an estimate for a measured noise level; watchLine
    // shortens it to "(est.)".
    line("Noise", ValueFormat::dBm(snapshot.noiseDBm)
                      + (snapshot.isNoiseEstimated ? u" (estimated: the driver reports none)"_s : QString()));
    line("SNR", ValueFormat::decibels(snapshot.snr));
    line("Quality", ValueFormat::qualityScore(snapshot.qualityScore) + u" ("_s + snapshot.statusName() + u')');
    line("Status", snapshot.statusDescription);
    line("Router", snapshot.routerAddress);
    // Two decimals, so 3.456 prints as "3.46 ms". Without a ping, ValueFormat::latency supplies
    // its text for a missing value; watchLine does the same, so change both together.
    line("Latency", snapshot.pingMS ? QString::number(*snapshot.pingMS, 'f', 2) + u" ms"_s
                                    : ValueFormat::latency(std::nullopt));
    line("Local address", snapshot.localIPAddress);
    // An empty optional means the address was not asked for. A lookup without a result arrives
    // here as text, so the line still appears.
    if (externalAddressText)
        line("External address", *externalAddressText);
    line("Taken at", snapshot.capturedAt.toLocalTime().toString(Qt::ISODate));
}

/** One sample on one line for people following a watch: time, network, where, and the link's numbers. */
QString watchLine(const WiFiSample &sample)
{
    const WiFiSnapshot &snapshot = sample.snapshot;
    QStringList fields{snapshot.capturedAt.toLocalTime().toString(Qt::ISODate), snapshot.interfaceName};
    // Without a link the line ends after time, interface and status, since the remaining fields
    // describe a connection. A reader that splits lines must expect these three fields as well as
    // the long form.
    if (!sample.data.hasLink) {
        fields.append(snapshot.statusDescription);
        return fields.join(u"  "_s);
    }
    fields.append(snapshot.networkName);
    fields.append(snapshot.bandLabel + u' ' + snapshot.channelLabel);
    fields.append(u"signal "_s + ValueFormat::dBm(snapshot.signalDBm));
    fields.append(u"noise "_s + ValueFormat::dBm(snapshot.noiseDBm) + (snapshot.isNoiseEstimated ? u" (est.)"_s : QString()));
    fields.append(u"SNR "_s + ValueFormat::decibels(snapshot.snr));
    fields.append(ValueFormat::linkRate(snapshot.linkRateMbps));
    fields.append(u"quality "_s + QString::number(snapshot.qualityScore) + u" ("_s + snapshot.statusName() + u')');
    fields.append(u"latency "_s
                  + (snapshot.pingMS ? QString::number(*snapshot.pingMS, 'f', 2) + u" ms"_s : ValueFormat::latency(std::nullopt)));
    // Two spaces separate the fields because some contain single spaces themselves, such as the
    // quality with its status name in brackets.
    return fields.join(u"  "_s);
}

/** Samples every `interval` until SIGINT or SIGTERM, one line each; a line is always written whole. */
int watchSamples(const QString &pinnedInterface, std::chrono::milliseconds interval, bool isJson, QTextStream &out)
{
    // One sampler serves all readings of the watch. The lambda below holds a share of it, so it
    // stays alive as long as `periodic` can ask for another sample.
    const std::shared_ptr<WiFiSampler> sampler = defaultSampler(pinnedInterface);
    PeriodicSampler periodic([sampler] { return sampler->sampleWithData(); }, interval);
    // The lambda refers to `out`, which belongs to the caller. That holds because this function
    // does not return before the event loop has ended and `periodic` is gone.
    QObject::connect(&periodic, &PeriodicSampler::sampleTaken, &periodic, [&out, isJson](const WiFiSample &sample) {
        // Compact keeps each object on one line, so a script can read the stream line by line; the
        // indented form used for a single reading would break that.
        if (isJson)
            out << QJsonDocument(toJson(sample)).toJson(QJsonDocument::Compact) << '\n';
        else
            out << watchLine(sample) << '\n';
        // Without a flush after each reading, a pipe or file would receive the lines in bursts,
        // whenever the stream's buffer filled up.
        out.flush();
    });
    // The signal only asks the event loop to stop, so it never lands in the middle of a line.
    quitOnTerminationSignals(QCoreApplication::instance());
    // Started last, when the output connection and the signal handling are in place, so no reading
    // goes unprinted and an early Ctrl+C ends the loop properly. exec() then blocks until the
    // application is told to quit.
    periodic.start();
    QCoreApplication::exec();
    // Stops the sampling before the objects it uses are destroyed at the end of the function.
    periodic.stop();
    return CommandLine::exitSuccess;
}

/** The public address as the panel would look it up for this reading; nothing without a local address. */
std::optional<QString> lookUpExternalIPAddress(const WiFiSnapshot &snapshot)
{
    // Skips the network request altogether when the link has no usable local address. The caller
    // can't tell this from a lookup that found nothing; both give an empty optional.
    if (!usableLocalIPAddress(snapshot))
        return std::nullopt;
    // Starts empty and is filled from the stored endpoint settings. It has to stay in scope until
    // waitFor returns, because the running lookup comes from one of its members.
    WiFiMonitorProviders providers;
    QSettings settings;
    addSamplingProviders(providers, EndpointSettings::load(settings));
    // Blocks this function but keeps the event loop turning, which the asynchronous lookup needs
    // in order to finish.
    return QCoro::waitFor(providers.externalIPAddress());
}

// Works in three stages: parse the options, hand over to watchSamples when --watch is set, else
// take and print a single reading. Option combinations are checked before any sampling, so bad
// usage never prints a partial result.
int runSample(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CommandOptions options(u"sample"_s, u"Takes one reading of the Wi-Fi link (signal, noise, rate, channel, "
                                       "router and its latency, quality) and prints it.\n\n"
                                       "With --watch it keeps taking readings, one line each, until it is "
                                       "interrupted (Ctrl+C, SIGTERM); the last line is always complete.\n\n"
                                       "Exit status: 0 when the reading was taken (also with Wi-Fi off or no "
                                       "Wi-Fi adapter), 1 when the adapter asked for is not there (not with "
                                       "--watch, which keeps looking for it), 2 on bad usage."_s);
    const QCommandLineOption jsonOption(
        u"json"_s, u"Print the reading as one JSON object for scripts (\"version\": 1). Every member is always "
                   "there; a value that could not be read is null."_s);
    const QCommandLineOption externalOption(
        u"external"_s, u"Also look up the external (public) address as the panel does: only when the link has a "
                       "local address, at most 4 s per IP-echo service. The JSON object then has "
                       "\"externalIPAddress\", null when there is none."_s);
    const QCommandLineOption watchOption(
        u"watch"_s, u"Keep taking readings, one per interval, until interrupted: with --json one JSON object per "
                    "line (the same object as without --watch), else one readable line per reading."_s);
    options.parser().addOptions({jsonOption, externalOption, watchOption});
    const IntervalCommandOption intervalOption(2.5);
    intervalOption.addTo(options.parser());
    const InterfaceCommandOption interfaceOption;
    interfaceOption.addTo(options.parser());
    if (const int exitCode = options.parse(arguments, out, err); exitCode >= 0)
        return exitCode;
    const QString pinnedInterface = interfaceOption.pinnedInterface(options.parser(), QSettings());

    // This branch returns on every path, so the code after it deals with single readings only.
    if (options.parser().isSet(watchOption)) {
        if (options.parser().isSet(externalOption)) {
            err << "pelorin sample: --external cannot be combined with --watch\n";
            return CommandLine::exitUsage;
        }
        // An empty result means the interval was not accepted. The command name and `err` are
        // passed along for the message.
        const auto interval = intervalOption.interval(options.parser(), u"sample"_s, err);
        if (!interval)
            return CommandLine::exitUsage;
        // Said once; the watch goes on, since the adapter may be plugged in later.
        [[maybe_unused]] const bool isPresent = confirmPinnedInterface(u"sample"_s, pinnedInterface, err);
        // The watch may run for hours, and a message about the adapter left in the buffer would
        // only show up after it ended.
        err.flush();
        return watchSamples(pinnedInterface, *interval, options.parser().isSet(jsonOption), out);
    }
    // A single reading has no interval, so the option is refused instead of being silently
    // ignored.
    if (intervalOption.isSet(options.parser())) {
        err << "pelorin sample: --interval needs --watch\n";
        return CommandLine::exitUsage;
    }

    // The temporary sampler lives until the end of this full expression, thus until waitFor has
    // the sample. Splitting the line without keeping the sampler in a variable would destroy it
    // while the reading is still running.
    const WiFiSample sample = QCoro::waitFor(defaultSampler(pinnedInterface)->sampleWithData());
    // Kept apart from the address, which is empty both when it was not asked for and when none was
    // found.
    const bool isExternalAsked = options.parser().isSet(externalOption);
    const std::optional<QString> externalAddress
        = isExternalAsked ? lookUpExternalIPAddress(sample.snapshot) : std::nullopt;

    if (options.parser().isSet(jsonOption)) {
        // The extra member is added only with --external, so its absence means "not asked" and
        // null means "asked, none found".
        QJsonObject object = toJson(sample);
        if (isExternalAsked)
            object.insert(u"externalIPAddress"_s, externalAddress ? QJsonValue(*externalAddress) : QJsonValue());
        out << QJsonDocument(object).toJson(QJsonDocument::Indented);
    } else {
        // Asked for but not found gives the fallback text; not asked for gives std::nullopt in the
        // next line, which makes printSnapshot leave the row out.
        const QString externalText = externalAddress.value_or(Strings::text(Strings::wifiUnavailable));
        printSnapshot(out, sample.snapshot, isExternalAsked ? std::optional(externalText) : std::nullopt);
    }
    // Writes the reading out before confirmPinnedInterface can add its message to `err`, so the
    // two appear in that order on a terminal.
    out.flush();
    // Decides the exit code only after the output, so a script gets the reading even when the
    // pinned adapter is not there and the code is 1.
    return confirmPinnedInterface(u"sample"_s, pinnedInterface, err) ? CommandLine::exitSuccess
                                                                     : CommandLine::exitFailure;
}

} // namespace

CommandLine::Command sampleCommand()
{
    return {u"sample"_s, u"take one reading of the Wi-Fi link"_s, runSample};
}
