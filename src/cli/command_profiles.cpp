// SPDX-License-Identifier: MIT
// `pelorin profiles`: the stored network profiles, as the monitor loads them.
#include "command_options.h"
#include "commands.h"

#include "json_support.h"
#include "network_profile.h"
#include "preferences_store.h"
#include "script_json.h"
#include "settings_preferences_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

/** The latest value of each series; null for an empty series. */
QJsonObject latestValues(const MetricHistory &history)
{
    QJsonObject latest;
    // The names serve twice: as members of the JSON output and as the keys printProfile looks up,
    // so a renamed series must change there too. The pointers only borrow the lists of `history`
    // for the loop below.
    const std::pair<const char *, const QList<double> *> series[] = {
        {"linkRate", &history.linkRate}, {"snr", &history.snr}, {"signal", &history.signal},
        {"noise", &history.noise}, {"ping", &history.ping},
    };
    for (const auto &[name, values] : series)
        latest.insert(QLatin1StringView(name), values->isEmpty() ? QJsonValue() : QJsonValue(values->last()));
    return latest;
}

// Builds one element of the `profiles` array. Optional fields pass through ScriptJson::nullable
// instead of being skipped, because the --json help promises scripts that every member is there.
QJsonObject profileJson(const QString &key, const WiFiNetworkProfile &profile)
{
    // One member per band, each holding its channel numbers as an array: channels 36 and 40 become
    // [36, 40]. With no stored recommendation this stays an empty object, not null.
    QJsonObject channels;
    for (auto it = profile.recommendedChannels.channelsByBand.cbegin();
         it != profile.recommendedChannels.channelsByBand.cend(); ++it)
        channels.insert(it.key(), Json::integerArray(it.value()));
    // `historyLength` counts the link-rate series, the same one printProfile counts, so both
    // outputs report the same number of samples.
    return {
        {"key"_L1, key},
        {"ssid"_L1, profile.identifier.ssid},
        {"bssid"_L1, ScriptJson::nullable(profile.identifier.bssid)},
        {"lastSeenAt"_L1, ScriptJson::nullable(profile.lastSeenAt)},
        {"historyLength"_L1, profile.metricHistory.linkRate.size()},
        {"latest"_L1, latestValues(profile.metricHistory)},
        {"recommendedChannels"_L1, QJsonObject{
            {"channelsByBand"_L1, channels},
            {"scannedAt"_L1, ScriptJson::nullable(profile.recommendedChannels.scannedAt)},
        }},
    };
}

// Writes one profile as a heading line with indented lines below it. Parts without a value are
// left out or replaced by a word, where the JSON form would carry null or an empty object.
void printProfile(QTextStream &out, const QString &key, const WiFiNetworkProfile &profile)
{
    out << key << "  " << profile.identifier.ssid;
    if (profile.identifier.bssid)
        out << "  (BSSID " << *profile.identifier.bssid << ')';
    out << '\n';
    out << "  last seen:   "
        << (profile.lastSeenAt ? profile.lastSeenAt->toLocalTime().toString(Qt::ISODate) : u"never"_s) << '\n';
    const MetricHistory &history = profile.metricHistory;
    out << "  history:     " << history.linkRate.size() << " samples";
    if (!history.linkRate.isEmpty()) {
        const QJsonObject latest = latestValues(history);
        out << "; latest rate " << latest.value("linkRate"_L1).toDouble() << " Mbps";
        // Series name, the text before the value and the unit after it.
        const std::tuple<const char *, const char *, const char *> others[] = {
            {"snr", ", SNR ", " dB"}, {"signal", ", signal ", " dBm"}, {"noise", ", noise ", " dBm"},
            {"ping", ", latency ", " ms"}};
        for (const auto &[name, prefix, unit] : others) {
            // isDouble() is false for null, so an empty series adds nothing. With an SNR of 30 and
            // no ping values, the line gets ", SNR 30 dB" and no latency part.
            if (const QJsonValue value = latest.value(QLatin1StringView(name)); value.isDouble())
                out << prefix << value.toDouble() << unit;
        }
    }
    out << '\n';
    const auto &recommended = profile.recommendedChannels;
    // Without any band the whole line is dropped, including the scan time.
    if (!recommended.channelsByBand.isEmpty()) {
        out << "  recommended:";
        for (auto it = recommended.channelsByBand.cbegin(); it != recommended.channelsByBand.cend(); ++it) {
            QStringList channels;
            for (qint64 channel : it.value())
                channels.append(QString::number(channel));
            // A band can be stored with an empty list, which reads "none". Channels 1 and 6 give
            // the band's key followed by ": 1, 6;".
            out << ' ' << it.key() << ": " << (channels.isEmpty() ? u"none"_s : channels.join(u", "_s)) << ';';
        }
        if (recommended.scannedAt)
            out << " scanned " << recommended.scannedAt->toLocalTime().toString(Qt::ISODate);
        out << '\n';
    }
}

// Reads the stored map once and prints it in one of two forms. Having no profiles is not a
// failure: after the options are accepted, each path returns exitSuccess.
int runProfiles(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CommandOptions options(u"profiles"_s, u"Lists the Wi-Fi networks Pelorin remembers, with their "
                                         "history and saved channel recommendations."_s);
    const QCommandLineOption jsonOption(
        u"json"_s, u"Print the profiles as one JSON object for scripts (\"version\": 1, \"profiles\": [...]). "
                   "Every member is always there; one without a value (a BSSID, a time, the latest value of an "
                   "empty history) is null."_s);
    const QCommandLineOption storeOption(u"store"_s, u"Read this preferences file instead of the user's."_s,
                                         u"file"_s);
    options.parser().addOptions({jsonOption, storeOption});
    if (const int exitCode = options.parse(arguments, out, err); exitCode >= 0)
        return exitCode;

    // With --store the given file is read in place of the user's store; the two are not merged.
    const auto store = options.parser().isSet(storeOption)
        ? SettingsPreferencesStore::atPath(options.parser().value(storeOption))
        : SettingsPreferencesStore::forCurrentUser();
    NetworkProfileMap profiles;
    // Absent data leaves the map empty, and data that does not decode gives an empty map as well,
    // so both lead to the same output as a store without profiles.
    if (const auto bytes = store->data(QString::fromLatin1(PreferenceKey::networkProfiles)))
        profiles = decodeNetworkProfiles(*bytes).value_or(NetworkProfileMap());

    QStringList keys = profiles.keys();
    // Sorting makes the output order depend on the keys alone, so two runs over the same store can
    // be compared line by line.
    std::sort(keys.begin(), keys.end());

    // Comes before the empty check, so a script gets a valid object with an empty `profiles` array
    // and never the sentence meant for people.
    if (options.parser().isSet(jsonOption)) {
        QJsonArray array;
        for (const QString &key : keys)
            array.append(profileJson(key, profiles.value(key)));
        out << QJsonDocument(ScriptJson::versioned({{"profiles"_L1, array}})).toJson(QJsonDocument::Indented);
        return CommandLine::exitSuccess;
    }
    if (keys.isEmpty()) {
        out << "No network profiles stored.\n";
        return CommandLine::exitSuccess;
    }
    for (const QString &key : keys)
        printProfile(out, key, profiles.value(key));
    return CommandLine::exitSuccess;
}

} // namespace

// runProfiles is local to this source file; the returned Command is the way to reach it from
// elsewhere.
CommandLine::Command profilesCommand()
{
    return {u"profiles"_s, u"list the stored network profiles"_s, runProfiles};
}
