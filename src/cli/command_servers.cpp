// SPDX-License-Identifier: MIT
// `pelorin servers`: refreshes the speed-test server list as the settings' Refresh does, and lists it.
#include "command_options.h"
#include "commands.h"
#include "speed_test_command_options.h"

#include "script_json.h"
#include "wifi_monitor.h"

#include <QCoroTask>

#include <QJsonDocument>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Refreshes the speed-test server list through a WiFiMonitor and prints what the monitor then
// holds. The options are turned into a monitor setup, the refresh is awaited, and only then are
// its error message and the list read. A failed refresh ends the command with its message on the
// error stream and nothing on standard output, also with --json.
int runServers(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CommandOptions options(u"servers"_s, u"Asks M-Lab's Locate service for the nearby speed-test servers, "
                                        "stores the list as the settings' Refresh does, and prints it, "
                                        "nearest first."_s);
    const QCommandLineOption jsonOption(
        u"json"_s, u"Print the list as one JSON object for scripts (\"version\": 1, \"servers\": [...]), each "
                   "server as Pelorin stores it; a value M-Lab did not give is left out."_s);
    options.parser().addOption(jsonOption);
    const SpeedTestCommandOptions speedTestOptions;
    speedTestOptions.addTo(options.parser());
    if (const int exitCode = options.parse(arguments, out, err); exitCode >= 0)
        return exitCode;
    // Empty when the options can't be used, which counts as bad usage. The monitor options are
    // moved out of it below and must not be read after that.
    auto setup = speedTestOptions.setUp(options.parser(), u"servers"_s, err);
    if (!setup)
        return CommandLine::exitUsage;

    WiFiMonitor monitor(std::move(setup->monitorOptions));
    // Waits for the refresh to finish; reading the list earlier would show its state from before.
    QCoro::waitFor(monitor.refreshSpeedTestServers(true));
    if (const auto &message = monitor.speedTestServerRefreshErrorMessage()) {
        err << *message << '\n';
        return CommandLine::exitFailure;
    }

    QList<MLabServer> servers;
    // Unwraps the plain server records and keeps the monitor's order.
    for (const SpeedTestServerOption &option : monitor.availableSpeedTestServers())
        servers.append(option.server);
    // Handled before the empty check, so a script gets an empty `servers` array, not a sentence.
    if (options.parser().isSet(jsonOption)) {
        const QJsonObject document = ScriptJson::versioned({{u"servers"_s, toJson(servers)}});
        out << QJsonDocument(document).toJson(QJsonDocument::Indented);
        return CommandLine::exitSuccess;
    }
    if (servers.isEmpty())
        out << "M-Lab listed no servers.\n";
    // Names are padded to 32 columns. The separate space keeps a longer name apart from the text
    // after it.
    for (const MLabServer &server : servers)
        out << server.machine.leftJustified(32) << ' ' << displayName(server) << '\n';
    return CommandLine::exitSuccess;
}

} // namespace

CommandLine::Command serversCommand()
{
    return {u"servers"_s, u"refresh and list the speed-test servers"_s, runServers};
}
