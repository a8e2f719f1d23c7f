// SPDX-License-Identifier: MIT
// `pelorin speedtest`: one speed test through the monitor, exactly as the panel's Run button starts it.
#include "command_options.h"
#include "commands.h"
#include "speed_test_command_options.h"

#include "default_providers.h"
#include "network_profile.h"
#include "script_json.h"
#include "string_table.h"
#include "value_format.h"
#include "wifi_monitor.h"

#include <QCoroTask>

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Runs one speed test through a WiFiMonitor and reports it on two streams: progress goes to the
// error stream, the outcome to standard output, so a script can read the latter alone.
// runSpeedTestCommand first tells the monitor which network is in use, then chooses a server if
// one was given, and only then starts the test. A local event loop waits while status changes pass
// through progressLine. The final status goes to outcomeJson or printResult and decides the exit
// code.
QString progressLine(const SpeedTestProgress &progress)
{
    using Phase = SpeedTestProgress::Phase;
    // Locating has no rate yet and returns at once; download and upload share the code below.
    switch (progress.phase) {
    case Phase::Locating:
        return Strings::text(Strings::speedTestPhaseLocating);
    case Phase::Download:
    case Phase::Upload:
        break;
    }
    const bool isDownload = progress.phase == Phase::Download;
    QString line = Strings::text(isDownload ? Strings::speedTestPhaseDownload : Strings::speedTestPhaseUpload);
    // The rate is missing until something has been measured, and then the line is just the phase
    // name, with the server in brackets if it is known.
    if (const auto mbps = isDownload ? progress.downloadMbps : progress.uploadMbps)
        line += u": "_s + ValueFormat::mbps(*mbps);
    if (progress.serverName)
        line += u" ("_s + *progress.serverName + u')';
    return line;
}

/** {"version": 1, "result": {...} or null, "error": null or the message}. */
QByteArray outcomeJson(const SpeedTestSnapshot *result, const QString &error)
{
    // Stays null after a failure, so the member is present in both outcomes.
    QJsonValue resultValue = QJsonValue::Null;
    if (result) {
        resultValue = QJsonObject{
            {"testedAt"_L1, ScriptJson::time(result->testedAt)},
            {"downloadMbps"_L1, result->downloadMbps},
            {"uploadMbps"_L1, result->uploadMbps},
            {"serverName"_L1, result->serverName},
            {"providerName"_L1, result->providerName},
            {"networkName"_L1, ScriptJson::nullable(result->networkName)},
        };
    }
    // Exactly one of the two members is null. When there is a result, `error` is ignored, so
    // callers can pass an empty string with it.
    const QJsonValue errorValue = result ? QJsonValue::Null : QJsonValue(error);
    return QJsonDocument(ScriptJson::versioned({{"result"_L1, resultValue}, {"error"_L1, errorValue}}))
        .toJson(QJsonDocument::Indented);
}

void printResult(QTextStream &out, const SpeedTestSnapshot &result)
{
    // Pads the label to 10 columns: one of 8 letters is followed by two spaces.
    const auto line = [&out](Strings::PlainKey label, const QString &value) {
        out << Strings::text(label).leftJustified(10) << value << '\n';
    };
    line(Strings::speedMetricDownload, ValueFormat::mbps(result.downloadMbps));
    line(Strings::speedMetricUpload, ValueFormat::mbps(result.uploadMbps));
    line(Strings::speedTestHistoryServer, result.serverName + u" ("_s + result.providerName + u')');
    if (result.networkName)
        line(Strings::speedTestHistoryNetwork, *result.networkName);
}

/** Chooses `machine` as the settings picker would, refreshing the list first when it is not listed. */
bool choose(WiFiMonitor &monitor, const QString &machine)
{
    // Fetches the list anew on each call, because the refresh between the two calls may change it.
    const auto isListed = [&] {
        const auto &options = monitor.availableSpeedTestServers();
        return std::any_of(options.cbegin(), options.cend(),
                           [&](const SpeedTestServerOption &option) { return option.id() == machine; });
    };
    // A machine that is already listed is accepted without a network request.
    if (!isListed())
        QCoro::waitFor(monitor.refreshSpeedTestServers(true));
    // The preferred server is left as it was. The caller finds out from the monitor's refresh
    // error whether the refresh failed or the machine is simply not listed.
    if (!isListed())
        return false;
    monitor.setPreferredSpeedTestServerMachine(machine);
    return true;
}

int runSpeedTestCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CommandOptions options(u"speedtest"_s,
                           u"Runs one M-Lab speed test (download, then upload) the way the panel's Run button "
                           "does: with the stored server list and the preferred server, and with the result "
                           "added to the history. Progress goes to standard error."_s);
    const QCommandLineOption serverOption(u"server"_s,
                                          u"Test against this M-Lab machine and keep it as the preferred "
                                          "server, as choosing it in the settings does."_s,
                                          u"machine"_s);
    const QCommandLineOption jsonOption(
        u"json"_s, u"Print the outcome as one JSON object for scripts: {\"version\": 1, \"result\": ..., "
                   "\"error\": ...}. Every member is always there; result is null after a failure, error null "
                   "after a success, and a result's networkName null when no network was known."_s);
    options.parser().addOptions({serverOption, jsonOption});
    const SpeedTestCommandOptions speedTestOptions;
    speedTestOptions.addTo(options.parser());
    if (const int exitCode = options.parse(arguments, out, err); exitCode >= 0)
        return exitCode;
    auto setup = speedTestOptions.setUp(options.parser(), u"speedtest"_s, err);
    if (!setup)
        return CommandLine::exitUsage;
    const bool isJson = options.parser().isSet(jsonOption);

    // Must happen before the options move into the monitor, since the providers are part of them.
    addSamplingProviders(setup->monitorOptions.providers, setup->endpoints);
    // Copied now because the next line moves the options away, and the provider is still needed to
    // take the reading that names the network.
    const auto sample = setup->monitorOptions.providers.sample;
    WiFiMonitor monitor(std::move(setup->monitorOptions));
    // The result carries the name of the network it ran on, as in the panel.
    monitor.handleNetworkChange(networkIdentifier(QCoro::waitFor(sample())));

    // The && matters: choose() may refresh the list and changes the preferred server, so it runs
    // only when --server was given.
    if (options.parser().isSet(serverOption) && !choose(monitor, options.parser().value(serverOption))) {
        // A refresh error explains the failure better than the name does, so it is used first; the
        // "does not list" text covers a refresh that worked but did not bring the machine.
        const QString message = monitor.speedTestServerRefreshErrorMessage().value_or(
            u"M-Lab does not list the server '%1'."_s.arg(options.parser().value(serverOption)));
        // The message goes to both streams with --json: as the `error` member for the script and
        // as plain text for a person watching.
        if (isJson)
            out << outcomeJson(nullptr, message);
        err << message << '\n';
        return CommandLine::exitFailure;
    }

    QEventLoop loop;
    QString lastLine;
    // With `loop` as the context object the connection ends when the loop is destroyed. The
    // monitor is declared earlier and lives longer, so a late signal from it can't reach the
    // captured locals.
    QObject::connect(&monitor, &WiFiMonitor::speedTestStatusChanged, &loop, [&] {
        const SpeedTestStatus &status = monitor.speedTestStatus();
        if (const auto *progress = status.progress()) {
            const QString line = progressLine(*progress);
            // The status can change without changing the text, for example when the rounded rate
            // stays the same; comparing with the last line avoids repeats. Qt::endl also flushes,
            // so progress shows up at once.
            if (line != lastLine)
                err << line << Qt::endl;
            lastLine = line;
        } else {
            // No progress means the test is no longer running, whether it succeeded or failed;
            // which of the two is decided after the loop.
            loop.quit();
        }
    });
    monitor.startSpeedTest();
    // The test may already be over when startSpeedTest() returns. A quit() sent before exec() has
    // no effect, so entering the loop then would wait for a signal that has already passed.
    if (monitor.speedTestStatus().isRunning())
        loop.exec();

    const SpeedTestStatus status = monitor.speedTestStatus();
    // A snapshot exists only after a success; without one, the status carries the message printed
    // below.
    if (const auto *result = status.snapshot()) {
        if (isJson)
            out << outcomeJson(result, QString());
        else
            printResult(out, *result);
        return CommandLine::exitSuccess;
    }
    // Same pattern as for a server that can't be chosen: JSON on `out` if asked for, the message
    // on `err` either way.
    if (isJson)
        out << outcomeJson(nullptr, status.messageValue());
    err << status.messageValue() << '\n';
    return CommandLine::exitFailure;
}

} // namespace

CommandLine::Command speedTestCommand()
{
    return {u"speedtest"_s, u"run one speed test against M-Lab"_s, runSpeedTestCommand};
}
