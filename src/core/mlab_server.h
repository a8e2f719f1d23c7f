// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonArray>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>
#include <variant>

struct MLabLocation
{
    std::optional<QString> country;
    std::optional<QString> city;

    friend bool operator==(const MLabLocation &, const MLabLocation &) = default;
};

/** The two ndt7 WebSocket addresses of a machine: full URLs with their query. */
struct MLabURLs
{
    QString downloadPath;
    QString uploadPath;

    friend bool operator==(const MLabURLs &, const MLabURLs &) = default;
};

/** One M-Lab test machine; `machine` is its identity within a list. */
struct MLabServer
{
    QString machine;
    std::optional<MLabLocation> location;
    MLabURLs urls;

    friend bool operator==(const MLabServer &, const MLabServer &) = default;
};

/** "City, Country", either alone, or the machine name when both are missing or empty. */
[[nodiscard]] QString displayName(const MLabServer &server);

/** An entry of the server picker. */
struct SpeedTestServerOption
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString machine READ id)
    Q_PROPERTY(QString displayName READ displayNameValue)

public:
    MLabServer server;

    [[nodiscard]] QString id() const { return server.machine; }
    [[nodiscard]] QString displayNameValue() const { return displayName(server); }

    friend bool operator==(const SpeedTestServerOption &, const SpeedTestServerOption &) = default;
};

/** Why a server list could not be read: what the user sees and what a developer sees. */
struct MLabDecodingError
{
    QString description;
    QString debugDescription;
};

/** The keys under which Locate (and our cache) give the secure test addresses. */
inline constexpr char mlabDownloadURLKey[] = "wss:///ndt/v7/download";
inline constexpr char mlabUploadURLKey[] = "wss:///ndt/v7/upload";

/**
 * Reads server objects as Locate sends them: the secure download and upload
 * addresses are picked out of `urls` by key; one malformed server fails the
 * whole list.
 */
[[nodiscard]] std::variant<QList<MLabServer>, MLabDecodingError> decodeMLabServers(const QJsonValue &array);

/** The cached list: one object per server, `urls` holding exactly the two secure addresses. */
[[nodiscard]] QJsonArray toJson(const QList<MLabServer> &servers);
[[nodiscard]] std::optional<QByteArray> encodeMLabServers(const QList<MLabServer> &servers);
[[nodiscard]] std::optional<QList<MLabServer>> decodeCachedMLabServers(const QByteArray &bytes);

Q_DECLARE_METATYPE(SpeedTestServerOption)
