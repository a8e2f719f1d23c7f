// SPDX-License-Identifier: MIT
// `pelorin profiles`: the stored network profiles, as the monitor loads them.
#include "command_options.h"
#include "commands.h"

#include "network_profile.h"
#include "preferences_store.h"
#include "settings_preferences_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QString isoTime(const QDateTime &date)
{
    return date.toUTC().toString(Qt::ISODateWithMs);
}

/** The latest value of each series, or nothing for an empty series. */
QJsonObject latestValues(const MetricHistory &history)
{
    QJsonObject latest;
    const std::pair<const char *, const QList<double> *> series[] = {
        {"linkRate", &history.linkRate}, {"snr", &history.snr}, {"signal", &history.signal},
        {"noise", &history.noise}, {"ping", &history.ping},
    };
    for (const auto &[name, values] : series) {
        if (!values->isEmpty())
            latest.insert(QLatin1StringView(name), values->last());
    }
    return latest;
}

QJsonObject profileJson(const QString &key, const WiFiNetworkProfile &profile)
{
    QJsonObject object{
        {"key"_L1, key},
        {"ssid"_L1, profile.identifier.ssid},
        {"historyLength"_L1, profile.metricHistory.linkRate.size()},
        {"latest"_L1, latestValues(profile.metricHistory)},
    };
    if (profile.identifier.bssid)
        object.insert("bssid"_L1, *profile.identifier.bssid);
    if (profile.lastSeenAt)
        object.insert("lastSeenAt"_L1, isoTime(*profile.lastSeenAt));

    QJsonObject channels;
    for (auto it = profile.recommendedChannels.channelsByBand.cbegin();
         it != profile.recommendedChannels.channelsByBand.cend(); ++it) {
        QJsonArray list;
        for (qint64 channel : it.value())
            list.append(channel);
        channels.insert(it.key(), list);
    }
    QJsonObject recommendations{{"channelsByBand"_L1, channels}};
    if (profile.recommendedChannels.scannedAt)
        recommendations.insert("scannedAt"_L1, isoTime(*profile.recommendedChannels.scannedAt));
    object.insert("recommendedChannels"_L1, recommendations);
    return object;
}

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
        if (latest.contains("snr"_L1))
            out << ", SNR " << latest.value("snr"_L1).toDouble() << " dB";
        if (latest.contains("signal"_L1))
            out << ", signal " << latest.value("signal"_L1).toDouble() << " dBm";
        if (latest.contains("noise"_L1))
            out << ", noise " << latest.value("noise"_L1).toDouble() << " dBm";
        if (latest.contains("ping"_L1))
            out << ", latency " << latest.value("ping"_L1).toDouble() << " ms";
    }
    out << '\n';
    const auto &recommended = profile.recommendedChannels;
    if (!recommended.channelsByBand.isEmpty()) {
        out << "  recommended:";
        for (auto it = recommended.channelsByBand.cbegin(); it != recommended.channelsByBand.cend(); ++it) {
            QStringList channels;
            for (qint64 channel : it.value())
                channels.append(QString::number(channel));
            out << ' ' << it.key() << ": " << (channels.isEmpty() ? u"none"_s : channels.join(u", "_s)) << ';';
        }
        if (recommended.scannedAt)
            out << " scanned " << recommended.scannedAt->toLocalTime().toString(Qt::ISODate);
        out << '\n';
    }
}

int runProfiles(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    CommandOptions options(u"profiles"_s, u"Lists the Wi-Fi networks Pelorin remembers, with their "
                                         "history and saved channel recommendations."_s);
    const QCommandLineOption jsonOption(u"json"_s, u"Print the profiles as JSON."_s);
    const QCommandLineOption storeOption(u"store"_s, u"Read this preferences file instead of the user's."_s,
                                         u"file"_s);
    options.parser().addOption(jsonOption);
    options.parser().addOption(storeOption);
    if (const int exitCode = options.parse(arguments, out, err); exitCode >= 0)
        return exitCode;

    const auto store = options.parser().isSet(storeOption)
        ? SettingsPreferencesStore::atPath(options.parser().value(storeOption))
        : SettingsPreferencesStore::forCurrentUser();
    NetworkProfileMap profiles;
    if (const auto bytes = store->data(QString::fromLatin1(PreferenceKey::networkProfiles)))
        profiles = decodeNetworkProfiles(*bytes).value_or(NetworkProfileMap());

    QStringList keys = profiles.keys();
    std::sort(keys.begin(), keys.end());

    if (options.parser().isSet(jsonOption)) {
        QJsonArray array;
        for (const QString &key : keys)
            array.append(profileJson(key, profiles.value(key)));
        out << QJsonDocument(array).toJson(QJsonDocument::Indented);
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

CommandLine::Command profilesCommand()
{
    return {u"profiles"_s, u"list the stored network profiles"_s, runProfiles};
}
