// SPDX-License-Identifier: MIT
#pragma once

#include "metric_history.h"
#include "wifi_band.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

struct WiFiSnapshot;

/** Which network a sample belongs to: its name and, when known, its access point. */
struct WiFiNetworkIdentifier
{
    QString ssid;
    std::optional<QString> bssid;

    friend bool operator==(const WiFiNetworkIdentifier &, const WiFiNetworkIdentifier &) = default;
};

/** Identifiers that differ only in having a BSSID hash differently. */
[[nodiscard]] size_t qHash(const WiFiNetworkIdentifier &identifier, size_t seed = 0) noexcept;

/** The channels last recommended for a network, per band label. */
struct ChannelRecommendationSnapshot
{
    std::optional<QDateTime> scannedAt;
    QMap<QString, QList<qint64>> channelsByBand;

    /** The saved list for `band`; empty when none was saved. */
    [[nodiscard]] QList<qint64> channels(WiFiBand band) const;

    friend bool operator==(const ChannelRecommendationSnapshot &, const ChannelRecommendationSnapshot &) = default;
};

/** What is remembered per network between runs. */
struct WiFiNetworkProfile
{
    WiFiNetworkIdentifier identifier;
    std::optional<QDateTime> lastSeenAt;
    MetricHistory metricHistory;
    ChannelRecommendationSnapshot recommendedChannels;

    friend bool operator==(const WiFiNetworkProfile &, const WiFiNetworkProfile &) = default;
};

/** Profiles by profile key, as stored under "networkProfiles". */
using NetworkProfileMap = QHash<QString, WiFiNetworkProfile>;

/**
 * The identity of the network a sample was taken on: its trimmed name unless
 * that is empty or a placeholder text, else its BSSID alone; nothing when
 * neither is known.
 */
[[nodiscard]] std::optional<WiFiNetworkIdentifier> networkIdentifier(const WiFiSnapshot &snapshot);

/** "bssid:" and the lower-cased BSSID when there is one, else "ssid:" and the lower-cased SSID. */
[[nodiscard]] QString profileKey(const WiFiNetworkIdentifier &identifier);

[[nodiscard]] QJsonObject toJson(const WiFiNetworkIdentifier &identifier);
[[nodiscard]] QJsonObject toJson(const ChannelRecommendationSnapshot &snapshot);
[[nodiscard]] QJsonObject toJson(const WiFiNetworkProfile &profile);
[[nodiscard]] QJsonObject toJson(const NetworkProfileMap &profiles);

[[nodiscard]] std::optional<WiFiNetworkIdentifier> networkIdentifierFromJson(const QJsonValue &value);
[[nodiscard]] std::optional<ChannelRecommendationSnapshot> channelRecommendationSnapshotFromJson(const QJsonValue &value);
[[nodiscard]] std::optional<WiFiNetworkProfile> networkProfileFromJson(const QJsonValue &value);
[[nodiscard]] std::optional<NetworkProfileMap> networkProfileMapFromJson(const QJsonValue &value);

/** The stored bytes of a profile map; nothing when a number cannot be written. */
[[nodiscard]] std::optional<QByteArray> encodeNetworkProfiles(const NetworkProfileMap &profiles);
[[nodiscard]] std::optional<NetworkProfileMap> decodeNetworkProfiles(const QByteArray &bytes);
