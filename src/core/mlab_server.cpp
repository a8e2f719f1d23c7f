// SPDX-License-Identifier: MIT
#include "mlab_server.h"

#include "json_support.h"
#include "string_table.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString displayName(const MLabServer &server)
{
    QStringList parts;
    if (server.location) {
        for (const auto &part : {server.location->city, server.location->country}) {
            if (part && !part->isEmpty())
                parts.append(*part);
        }
    }
    return parts.isEmpty() ? server.machine : parts.join(u", "_s);
}

namespace {

MLabDecodingError corrupted(const QString &detail)
{
    return {Strings::text(Strings::speedTestDecodingCorrupted), detail};
}

MLabDecodingError missingKey(const QString &detail)
{
    return {Strings::text(Strings::speedTestDecodingMissingValue), detail};
}

std::variant<MLabURLs, MLabDecodingError> decodeURLs(const QJsonObject &urls)
{
    std::optional<QString> download;
    std::optional<QString> upload;
    for (auto it = urls.constBegin(); it != urls.constEnd(); ++it) {
        const QString key = it.key();
        if (!key.startsWith("wss"_L1))
            continue;
        const bool isDownload = key.endsWith("/ndt/v7/download"_L1);
        if (!isDownload && !key.endsWith("/ndt/v7/upload"_L1))
            continue;
        if (!it.value().isString())
            return corrupted(u"Expected a string for key \"%1\"."_s.arg(key));
        (isDownload ? download : upload) = it.value().toString();
    }
    if (!download)
        return missingKey(u"Missing WSS download URL in M-Lab response."_s);
    if (!upload)
        return missingKey(u"Missing WSS upload URL in M-Lab response."_s);
    return MLabURLs{*download, *upload};
}

std::variant<MLabServer, MLabDecodingError> decodeServer(const QJsonValue &value)
{
    JsonObjectReader reader(value);
    MLabServer server{.machine = reader.requiredString("machine"_L1)};
    if (const auto location = reader.optionalObject("location"_L1)) {
        JsonObjectReader locationReader(*location);
        server.location = MLabLocation{
            .country = locationReader.optionalString("country"_L1),
            .city = locationReader.optionalString("city"_L1),
        };
        if (!locationReader.ok())
            reader.fail();
    }
    const QJsonObject urls = reader.requiredObject("urls"_L1);
    if (!reader.ok())
        return corrupted(u"A server is missing \"machine\" or \"urls\", or has a member of the wrong type."_s);
    auto decodedURLs = decodeURLs(urls);
    if (auto *error = std::get_if<MLabDecodingError>(&decodedURLs))
        return *error;
    server.urls = std::get<MLabURLs>(decodedURLs);
    return server;
}

} // namespace

std::variant<QList<MLabServer>, MLabDecodingError> decodeMLabServers(const QJsonValue &array)
{
    if (!array.isArray())
        return corrupted(u"Expected an array of servers."_s);
    QList<MLabServer> servers;
    for (const QJsonValue &element : array.toArray()) {
        auto server = decodeServer(element);
        if (auto *error = std::get_if<MLabDecodingError>(&server))
            return *error;
        servers.append(std::get<MLabServer>(std::move(server)));
    }
    return servers;
}

QJsonArray toJson(const QList<MLabServer> &servers)
{
    QJsonArray array;
    for (const MLabServer &server : servers) {
        QJsonObject object{
            {"machine"_L1, server.machine},
            {"urls"_L1, QJsonObject{
                {QLatin1StringView(mlabDownloadURLKey), server.urls.downloadPath},
                {QLatin1StringView(mlabUploadURLKey), server.urls.uploadPath},
            }},
        };
        if (server.location) {
            QJsonObject location;
            if (server.location->country)
                location.insert("country"_L1, *server.location->country);
            if (server.location->city)
                location.insert("city"_L1, *server.location->city);
            object.insert("location"_L1, location);
        }
        array.append(object);
    }
    return array;
}

std::optional<QByteArray> encodeMLabServers(const QList<MLabServer> &servers)
{
    return Json::encode(toJson(servers));
}

std::optional<QList<MLabServer>> decodeCachedMLabServers(const QByteArray &bytes)
{
    auto decoded = decodeMLabServers(Json::parse(bytes));
    if (auto *servers = std::get_if<QList<MLabServer>>(&decoded))
        return std::move(*servers);
    return std::nullopt;
}
