// SPDX-License-Identifier: MIT
#include "network_profile.h"

#include "json_support.h"
#include "string_table.h"
#include "wifi_snapshot.h"

using namespace Qt::StringLiterals;

size_t qHash(const WiFiNetworkIdentifier &identifier, size_t seed) noexcept
{
    if (identifier.bssid)
        return qHashMulti(seed, identifier.ssid, true, *identifier.bssid);
    return qHashMulti(seed, identifier.ssid, false);
}

QList<qint64> ChannelRecommendationSnapshot::channels(WiFiBand band) const
{
    return channelsByBand.value(label(band));
}

std::optional<WiFiNetworkIdentifier> networkIdentifier(const WiFiSnapshot &snapshot)
{
    const QString ssid = snapshot.networkName.trimmed();
    std::optional<QString> bssid;
    if (snapshot.bssid) {
        const QString trimmed = snapshot.bssid->trimmed();
        if (!trimmed.isEmpty())
            bssid = trimmed;
    }

    const bool isPlaceholder = ssid == Strings::text(Strings::wifiNotConnected)
        || ssid == Strings::text(Strings::wifiTurnedOff)
        || ssid == Strings::text(Strings::wifiNoAdapter)
        || ssid == Strings::format(Strings::wifiAdapterNotFound, {snapshot.interfaceName})
        || ssid == Strings::text(Strings::wifiConnected);
    if (!ssid.isEmpty() && !isPlaceholder)
        return WiFiNetworkIdentifier{ssid, bssid};
    if (bssid)
        return WiFiNetworkIdentifier{ssid, bssid};
    return std::nullopt;
}

QString profileKey(const WiFiNetworkIdentifier &identifier)
{
    if (identifier.bssid)
        return u"bssid:"_s + identifier.bssid->toLower();
    return u"ssid:"_s + identifier.ssid.toLower();
}

QJsonObject toJson(const WiFiNetworkIdentifier &identifier)
{
    QJsonObject object{{"ssid"_L1, identifier.ssid}};
    if (identifier.bssid)
        object.insert("bssid"_L1, *identifier.bssid);
    return object;
}

QJsonObject toJson(const ChannelRecommendationSnapshot &snapshot)
{
    QJsonObject channels;
    for (auto it = snapshot.channelsByBand.cbegin(); it != snapshot.channelsByBand.cend(); ++it)
        channels.insert(it.key(), Json::integerArray(it.value()));
    QJsonObject object{{"channelsByBand"_L1, channels}};
    if (snapshot.scannedAt)
        object.insert("scannedAt"_L1, Json::date(*snapshot.scannedAt));
    return object;
}

QJsonObject toJson(const WiFiNetworkProfile &profile)
{
    QJsonObject object{
        {"identifier"_L1, toJson(profile.identifier)},
        {"metricHistory"_L1, toJson(profile.metricHistory)},
        {"recommendedChannels"_L1, toJson(profile.recommendedChannels)},
    };
    if (profile.lastSeenAt)
        object.insert("lastSeenAt"_L1, Json::date(*profile.lastSeenAt));
    return object;
}

QJsonObject toJson(const NetworkProfileMap &profiles)
{
    QJsonObject object;
    for (auto it = profiles.cbegin(); it != profiles.cend(); ++it)
        object.insert(it.key(), toJson(it.value()));
    return object;
}

std::optional<WiFiNetworkIdentifier> networkIdentifierFromJson(const QJsonValue &value)
{
    JsonObjectReader reader(value);
    WiFiNetworkIdentifier identifier{
        .ssid = reader.requiredString("ssid"_L1),
        .bssid = reader.optionalString("bssid"_L1),
    };
    if (!reader.ok())
        return std::nullopt;
    return identifier;
}

std::optional<ChannelRecommendationSnapshot> channelRecommendationSnapshotFromJson(const QJsonValue &value)
{
    JsonObjectReader reader(value);
    ChannelRecommendationSnapshot snapshot{.scannedAt = reader.optionalDate("scannedAt"_L1)};
    const QJsonObject channels = reader.requiredObject("channelsByBand"_L1);
    for (auto it = channels.constBegin(); it != channels.constEnd(); ++it) {
        const auto list = Json::integerList(it.value());
        if (!list)
            return std::nullopt;
        snapshot.channelsByBand.insert(it.key(), *list);
    }
    if (!reader.ok())
        return std::nullopt;
    return snapshot;
}

std::optional<WiFiNetworkProfile> networkProfileFromJson(const QJsonValue &value)
{
    JsonObjectReader reader(value);
    const auto identifier = networkIdentifierFromJson(reader.requiredObject("identifier"_L1));
    const auto lastSeenAt = reader.optionalDate("lastSeenAt"_L1);
    const auto history = metricHistoryFromJson(reader.requiredObject("metricHistory"_L1));
    const auto channels = channelRecommendationSnapshotFromJson(reader.requiredObject("recommendedChannels"_L1));
    if (!reader.ok() || !identifier || !history || !channels)
        return std::nullopt;
    return WiFiNetworkProfile{*identifier, lastSeenAt, *history, *channels};
}

std::optional<NetworkProfileMap> networkProfileMapFromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    NetworkProfileMap profiles;
    profiles.reserve(object.size());
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        auto profile = networkProfileFromJson(it.value());
        if (!profile)
            return std::nullopt;
        profiles.insert(it.key(), std::move(*profile));
    }
    return profiles;
}

std::optional<QByteArray> encodeNetworkProfiles(const NetworkProfileMap &profiles)
{
    return Json::encode(toJson(profiles));
}

std::optional<NetworkProfileMap> decodeNetworkProfiles(const QByteArray &bytes)
{
    return networkProfileMapFromJson(Json::parse(bytes));
}
