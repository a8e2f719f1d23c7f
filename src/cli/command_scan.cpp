// SPDX-License-Identifier: MIT
// `pelorin scan`: nearby networks per channel and the recommended channels,
// scanned the way the app's refresh button scans.
#include "command_options.h"
#include "commands.h"
#include "interface_option.h"

#include "channel_scan.h"
#include "channel_scan_report.h"
#include "nl80211_scan.h"
#include "on_demand_scan.h"

#include <QCoroTask>

#include <QJsonDocument>
#include <QSettings>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Collects the nearby networks into one ChannelScanReport, either from what the system already
// knows or after asking for a new scan, and prints it as JSON or as a table. Both sources fill the
// same report, so the output code does not depend on which was used. The options come first, then
// the scan, the time stamp and the output; the report's error message decides the exit code last.
int runScan(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CommandOptions options(
        u"scan"_s,
        u"Scans for nearby Wi-Fi networks and prints them per band and channel (how many, the strongest and "
        "the average signal) with the least crowded channels for 2.4 and 5 GHz. It first asks for a new scan "
        "(through nl80211 with CAP_NET_ADMIN, else through NetworkManager) and waits up to 10 seconds for it.\n\n"
        "Exit status: 0 when the networks could be read (even if none were found), 1 when Wi-Fi is off, "
        "there is no Wi-Fi adapter (or not the one asked for) or the scan failed (the reason is printed, "
        "also as JSON), 2 on bad usage."_s);
    const QCommandLineOption jsonOption(
        u"json"_s, u"Print the scan as one JSON object for scripts (\"version\": 1). Every member is always "
                   "there; one without a value is null (freshScan with --cached, errorMessage after a good scan, "
                   "recommendedChannels after a failed one)."_s);
    const QCommandLineOption cachedOption(
        u"cached"_s, u"Only read the networks the system already knows, as the app does every 12 seconds."_s);
    options.parser().addOptions({jsonOption, cachedOption});
    const InterfaceCommandOption interfaceOption;
    interfaceOption.addTo(options.parser());
    if (const int exitCode = options.parse(arguments, out, err); exitCode >= 0)
        return exitCode;
    const QString pinnedInterface = interfaceOption.pinnedInterface(options.parser(), QSettings());

    // `freshScan` is assigned only in the branch that asks for a new scan; with --cached it keeps
    // its initial state, which the JSON help describes as null.
    ChannelScanReport report;
    if (options.parser().isSet(cachedOption)) {
        Nl80211ScanSource source;
        report.scan = scanChannelTraffic(source, pinnedInterface);
    } else {
        // The scanner receives a function that makes sources, not a source, so it can create and
        // own one when it needs it. It must outlive the waitFor call, as the scan runs on it.
        OnDemandChannelScanner scanner([] { return std::make_unique<Nl80211ScanSource>(); }, pinnedInterface);
        const FreshChannelTrafficScan fresh = QCoro::waitFor(scanner.scan());
        report.scan = fresh.scan;
        report.freshScan = fresh.outcome;
    }
    // Taken after the scan, so a fresh one that took 8 seconds is stamped with its end, not its
    // start.
    report.scannedAt = QDateTime::currentDateTimeUtc();

    if (options.parser().isSet(jsonOption))
        out << QJsonDocument(toJson(report)).toJson(QJsonDocument::Indented);
    else
        out << formatChannelScanTable(report);
    // A failed scan has still been printed above, with its reason; only the exit code tells a
    // script that the command failed.
    return report.scan.errorMessage ? CommandLine::exitFailure : CommandLine::exitSuccess;
}

} // namespace

CommandLine::Command scanCommand()
{
    return {u"scan"_s, u"scan nearby Wi-Fi networks per channel"_s, runScan};
}
