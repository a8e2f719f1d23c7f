// SPDX-License-Identifier: MIT
// `pelorin history`: the minutes of the link history, read-only beside a running app.
#include "command_options.h"
#include "commands.h"

#include "history_since.h"
#include "link_history_paths.h"
#include "link_history_reader.h"
#include "script_json.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

/** The five metrics by their names in JSON and CSV, with the unit the CSV header shows. */
struct MetricColumn
{
    const char *jsonName;
    // The stem of three columns: "signal_dbm" becomes signal_dbm_min, signal_dbm_mean and
    // signal_dbm_max.
    const char *csvName;
    // A pointer to member, read as `minute.*column.spread`, so that one loop can serve all the
    // metrics.
    MetricSpread LinkMinute::*spread;
};

// JSON and CSV both walk this list. Its order fixes the CSV columns, in the header and in the rows
// alike, so moving an entry changes the format scripts read. The table for people names its
// metrics itself and does not follow changes made here.
constexpr MetricColumn metricColumns[] = {
    {"signalDBm", "signal_dbm", &LinkMinute::signalDBm},
    {"noiseDBm", "noise_dbm", &LinkMinute::noiseDBm},
    {"snrDB", "snr_db", &LinkMinute::snrDB},
    {"linkRateMbps", "link_rate_mbps", &LinkMinute::linkRateMbps},
    {"pingMS", "latency_ms", &LinkMinute::pingMS},
};

// Unknown values are written as null instead of being left out, so each minute has the same keys
// and a script need not test for their presence.
QJsonObject minuteJson(const LinkMinute &minute)
{
    QJsonObject object{
        {"start"_L1, ScriptJson::time(minute.minuteStart)},
        {"network"_L1, ScriptJson::nullable(minute.networkName)},
        {"samples"_L1, minute.sampleCount},
        {"qualityScore"_L1, ScriptJson::nullable(minute.meanQualityScore)},
        {"offlineShare"_L1, minute.offlineShare},
        {"radioOffShare"_L1, minute.radioOffShare},
        {"band"_L1, ScriptJson::nullable(minute.bandLabel)},
        {"channel"_L1, ScriptJson::nullable(minute.channelLabel)},
    };
    for (const MetricColumn &column : metricColumns) {
        const MetricSpread &spread = minute.*column.spread;
        object.insert(QLatin1StringView(column.jsonName), QJsonObject{
            {"min"_L1, ScriptJson::nullable(spread.minimum)},
            {"mean"_L1, ScriptJson::nullable(spread.mean)},
            {"max"_L1, ScriptJson::nullable(spread.maximum)},
        });
    }
    return object;
}

// Writes up to 12 significant digits, so -61.5 stays "-61.5". QString::number ignores the user's
// locale, so the decimal sign is a point and cannot split the field as a comma would.
QString csvNumber(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'g', 12) : QString();
}

/** A field as RFC 4180 has it: quoted when it holds a comma, a quote or a line break. */
QString csvText(const std::optional<QString> &text)
{
    // Absent and empty text look the same in CSV: both give an empty field without quotes.
    if (!text)
        return {};
    if (!text->contains(u',') && !text->contains(u'"') && !text->contains(u'\n') && !text->contains(u'\r'))
        return *text;
    // Works on a copy because replace() changes the string in place. Inner quotes are doubled
    // before the outer ones go on: Cafe "Nord", 2 becomes "Cafe ""Nord"", 2".
    return u'"' + QString(*text).replace(u"\""_s, u"\"\""_s) + u'"';
}

// Header and rows are built apart and must agree in order and number: 3 leading fields, 5 metrics
// of 3 parts each and 5 closing fields make 23 columns. Lines end in CRLF, as RFC 4180 asks.
void printCsv(QTextStream &out, const QList<LinkMinute> &minutes)
{
    QStringList header = {u"start"_s, u"network"_s, u"samples"_s};
    for (const MetricColumn &column : metricColumns) {
        for (const auto *part : {"min", "mean", "max"})
            header.append(QLatin1StringView(column.csvName) + u'_' + QLatin1StringView(part));
    }
    header += {u"quality_score"_s, u"offline_share"_s, u"radio_off_share"_s, u"band"_s, u"channel"_s};
    out << header.join(u',') << "\r\n";
    for (const LinkMinute &minute : minutes) {
        // Times are in UTC here, which Qt::ISODate marks with a trailing Z; the table shows local
        // time instead.
        QStringList fields = {minute.minuteStart.toUTC().toString(Qt::ISODate), csvText(minute.networkName),
                              QString::number(minute.sampleCount)};
        for (const MetricColumn &column : metricColumns) {
            const MetricSpread &spread = minute.*column.spread;
            fields += {csvNumber(spread.minimum), csvNumber(spread.mean), csvNumber(spread.maximum)};
        }
        // Shares stay fractions: a quarter of a minute offline is 0.25 here and 25% in the table.
        fields += {csvNumber(minute.meanQualityScore), csvNumber(minute.offlineShare),
                   csvNumber(minute.radioOffShare), csvText(minute.bandLabel), csvText(minute.channelLabel)};
        out << fields.join(u',') << "\r\n";
    }
}

// A missing value shows as a dash so that the column keeps its place. Without `decimals` the
// number is rounded to a whole one: -61.4 gives "-61".
QString cell(const std::optional<double> &value, int decimals = 0)
{
    return value ? QString::number(*value, 'f', decimals) : u"-"_s;
}

void printTable(QTextStream &out, const QList<LinkMinute> &minutes)
{
    const auto row = [&out](const QStringList &cells) {
        // One width for each of the nine cells the header and the rows pass; a tenth cell would
        // read past the end of this array. Padding does not shorten, so a longer cell pushes the
        // rest of its line to the right.
        const int widths[] = {16, 20, 8, 6, 6, 8, 9, 7, 8};
        QString line;
        for (qsizetype i = 0; i < cells.size(); ++i)
            line += (i < 2 ? cells.at(i).leftJustified(widths[i]) : cells.at(i).rightJustified(widths[i])) + u' ';
        out << line.trimmed() << '\n';
    };
    row({u"Minute"_s, u"Network"_s, u"Signal"_s, u"Noise"_s, u"SNR"_s, u"Rate"_s, u"Latency"_s, u"Score"_s,
         u"Offline"_s});
    for (const LinkMinute &minute : minutes) {
        QString network = minute.networkName.value_or(u"-"_s);
        // Keeps the name within its 20-character column: a name of 25 characters becomes its first
        // 19 plus the ellipsis, while one of exactly 20 is left whole.
        if (network.size() > 20)
            network = network.left(19) + u'…';
        row({minute.minuteStart.toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s), network,
             cell(minute.signalDBm.mean), cell(minute.noiseDBm.mean), cell(minute.snrDB.mean),
             cell(minute.linkRateMbps.mean), cell(minute.pingMS.mean, 1), cell(minute.meanQualityScore),
             QString::number(qRound(minute.offlineShare * 100)) + u'%'});
    }
    out << "Means over each minute: signal and noise in dBm, SNR in dB, rate in Mbps, latency in ms.\n";
}

// Settles all usage questions before it touches the history file, then reads the minutes once and
// hands the same list to whichever output was chosen.
int runHistory(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CommandOptions options(u"history"_s, u"Prints the link history: one line per minute of the Wi-Fi link, with the "
                                        "lowest, mean and highest signal, noise, SNR, link rate and router latency, "
                                        "the mean quality score and the share of the minute spent offline. A "
                                        "minute in which the network changed has one line per network. Reads "
                                        "the history read-only, also while Pelorin runs."_s);
    const QCommandLineOption sinceOption(
        u"since"_s, u"The first minute: a span back from now (90m, 24h, 7d) or an ISO 8601 time "
                    "(2026-05-04T18:00, local time unless it names a zone). Default: 24h."_s, u"when"_s, u"24h"_s);
    const QCommandLineOption networkOption(u"network"_s, u"Only the minutes on the network of this name."_s,
                                           u"name"_s);
    const QCommandLineOption jsonOption(
        u"json"_s, u"Print one JSON object for scripts (\"version\": 1, \"minutes\": [...]). Each minute has "
                   "start, network, samples, signalDBm, noiseDBm, snrDB, linkRateMbps and pingMS (each with min, "
                   "mean and max), qualityScore, offlineShare, radioOffShare, band and channel; network, "
                   "qualityScore, band, channel and each min, mean and max may be null."_s);
    const QCommandLineOption csvOption(u"csv"_s, u"Print CSV: a header row, then one line per minute; an unknown "
                                                 "value is an empty field."_s);
    const QCommandLineOption demoOption(u"demo"_s, u"Read the demo's own history instead of the user's."_s);
    const QCommandLineOption storeOption(u"store"_s, u"Read this history file instead of the user's."_s, u"file"_s);
    options.parser().addOptions({sinceOption, networkOption, jsonOption, csvOption, demoOption, storeOption});
    // Zero or more is an exit code, for a command that ends at parsing; a negative result means go
    // on.
    if (const int exitCode = options.parse(arguments, out, err); exitCode >= 0)
        return exitCode;
    const QCommandLineParser &parser = options.parser();

    if (parser.isSet(jsonOption) && parser.isSet(csvOption)) {
        err << "pelorin history: choose --json or --csv, not both\n";
        return CommandLine::exitUsage;
    }
    // The clock is read once, and spans count back from that moment: at 18:00 UTC, 90m means 16:30
    // UTC.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Without --since the parser supplies the option's default, so this line needs no case for an
    // unset option.
    const auto since = historySince(parser.value(sinceOption), now);
    if (!since) {
        err << "pelorin history: --since takes a span such as 24h or 7d, or an ISO 8601 time, not '"
            << parser.value(sinceOption) << "'\n";
        return CommandLine::exitUsage;
    }
    // --store outranks --demo when both are given.
    const QString path = parser.isSet(storeOption) ? parser.value(storeOption)
        : parser.isSet(demoOption)                 ? LinkHistoryPaths::demoFile()
                                                   : LinkHistoryPaths::userFile();
    // The network name stays unset without --network, and the JSON then reports "network" as null.
    LinkMinuteQuery query{.since = *since};
    if (parser.isSet(networkOption))
        query.networkName = parser.value(networkOption);

    QList<LinkMinute> minutes;
    // A file that does not exist counts as an empty history, as before the first recording, and
    // the command still succeeds. Only a file that is there but cannot be read is a failure.
    if (QFileInfo::exists(path)) {
        const auto read = readLinkMinutes(path, query);
        if (!read) {
            err << "pelorin history: the link history " << path << " could not be read\n";
            return CommandLine::exitFailure;
        }
        minutes = *read;
    }

    // The formats for scripts are tried before the check for an empty list, so they keep their
    // shape with no minutes: JSON has an empty array and CSV its header row alone. The sentence
    // about missing history is for people only.
    if (parser.isSet(jsonOption)) {
        QJsonArray array;
        for (const LinkMinute &minute : minutes)
            array.append(minuteJson(minute));
        // "since" is the resolved time, not the text typed, so a script that asked for 24h learns
        // the exact start.
        out << QJsonDocument(ScriptJson::versioned({
                                 {"since"_L1, ScriptJson::time(*since)},
                                 {"network"_L1, ScriptJson::nullable(query.networkName)},
                                 {"minutes"_L1, array},
                             }))
                   .toJson(QJsonDocument::Indented);
    } else if (parser.isSet(csvOption)) {
        printCsv(out, minutes);
    } else if (minutes.isEmpty()) {
        out << "No link history since " << since->toLocalTime().toString(u"yyyy-MM-dd HH:mm"_s) << " in " << path
            << ".\n";
    } else {
        printTable(out, minutes);
    }
    return CommandLine::exitSuccess;
}

} // namespace

// Makes runHistory, private to this file, available to the list of commands.
CommandLine::Command historyCommand()
{
    return {u"history"_s, u"print the link history, minute by minute"_s, runHistory};
}
