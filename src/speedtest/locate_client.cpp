// SPDX-License-Identifier: MIT
#include "locate_client.h"

#include "speedtest_log.h"
#include "string_table.h"

#include <QCoroNetworkReply>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

/** The title of an error body, if the body is one and has a title. */
std::optional<QString> errorTitle(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonValue error = document.object().value("error"_L1);
    if (!error.isObject())
        return std::nullopt;
    const QJsonValue title = error.toObject().value("title"_L1);
    const QJsonValue status = error.toObject().value("status"_L1);
    const bool isWellFormed = (title.isUndefined() || title.isNull() || title.isString())
        && (status.isUndefined() || status.isNull() || status.isDouble());
    if (!isWellFormed || !title.isString())
        return std::nullopt;
    return title.toString();
}

SpeedTestError decodingFailure(const MLabDecodingError &error)
{
    return {error.description};
}

} // namespace

QUrl locateRequestURL(const QUrl &host)
{
    QUrl url;
    url.setScheme(host.scheme());
    url.setHost(host.host());
    url.setPort(host.port());
    url.setPath(u"/v2/nearest/ndt/ndt7"_s);
    url.setQuery(u"client_name=pelorin"_s);
    return url;
}

LocateResult interpretLocateResponse(std::optional<int> httpStatus, const QByteArray &body)
{
    if (httpStatus && (*httpStatus < 200 || *httpStatus > 299)) {
        if (const auto title = errorTitle(body))
            return SpeedTestError{*title};
        return SpeedTestError{Strings::format(Strings::speedTestHttpError, {qint64(*httpStatus)})};
    }
    // M-Lab answers an empty 2xx body when it has no capacity left.
    if (body.trimmed().isEmpty())
        return SpeedTestError{Strings::text(Strings::speedTestServerNotFound)};

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    const QJsonValue results = document.object().value("results"_L1);
    if (parseError.error != QJsonParseError::NoError || !document.isObject() || !results.isArray())
        return SpeedTestError{Strings::text(Strings::speedTestDecodingCorrupted)};
    auto servers = decodeMLabServers(results);
    if (auto *error = std::get_if<MLabDecodingError>(&servers))
        return decodingFailure(*error);
    return std::get<QList<MLabServer>>(std::move(servers));
}

QCoro::Task<LocateResult> fetchLocateResults(QNetworkAccessManager *network, SpeedTestSettings settings)
{
    QNetworkRequest request(locateRequestURL(settings.locateHost));
    qCDebug(lcSpeedTest) << "Asking Locate:" << request.url().toDisplayString();
    request.setTransferTimeout(int(settings.locateTimeout.count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader, speedTestUserAgent());
    // Locate is asked once per test or list refresh, minutes apart: a connection kept for
    // reuse saves nothing, and one kept in the shared client's cache grew by about 4 KB
    // with every answer (measured over hundreds of requests), for as long as the app ran.
    request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 0);
    request.setSslConfiguration(settings.sslConfiguration());

    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        network->get(request), [](QNetworkReply *finished) { finished->deleteLater(); });
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() && reply->error() != QNetworkReply::NoError) {
        qCDebug(lcSpeedTest) << "Locate could not be reached:" << reply->errorString();
        co_return SpeedTestError{reply->errorString()};
    }
    qCDebug(lcSpeedTest) << "Locate answered with HTTP status" << status.toInt();
    co_return interpretLocateResponse(status.isValid() ? std::optional(status.toInt()) : std::nullopt,
                                      reply->readAll());
}

QCoro::Task<NearestServerResult> nearestServer(QNetworkAccessManager *network, SpeedTestSettings settings)
{
    QCoro::Task<LocateResult> locating = fetchLocateResults(network, std::move(settings));
    const LocateResult result = co_await locating;
    if (const auto *error = std::get_if<SpeedTestError>(&result))
        co_return *error;
    const auto &servers = std::get<QList<MLabServer>>(result);
    if (servers.isEmpty())
        co_return SpeedTestError{Strings::text(Strings::speedTestServerNotFound)};
    co_return servers.first();
}
