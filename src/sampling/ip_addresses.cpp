// SPDX-License-Identifier: MIT
#include "ip_addresses.h"

#include <QCoroNetworkReply>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

#include <ifaddrs.h>
#include <netdb.h>
#include <sys/socket.h>

#include <memory>

std::optional<QString> localIPv4Address(const QString &interfaceName)
{
    if (interfaceName.isEmpty())
        return std::nullopt;
    ifaddrs *addresses = nullptr;
    if (::getifaddrs(&addresses) != 0 || !addresses)
        return std::nullopt;
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> release(addresses, &::freeifaddrs);

    const QByteArray name = interfaceName.toUtf8();
    for (const ifaddrs *entry = addresses; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || !entry->ifa_name || name != entry->ifa_name || entry->ifa_addr->sa_family != AF_INET)
            continue;
        char host[NI_MAXHOST] = {};
        if (::getnameinfo(entry->ifa_addr, sizeof(sockaddr_in), host, sizeof host, nullptr, 0, NI_NUMERICHOST) == 0)
            return QString::fromLatin1(host);
    }
    return std::nullopt;
}

std::optional<QString> validatedIPAddress(QStringView candidate)
{
    const QStringView trimmed = candidate.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (const QChar character : trimmed) {
        const char16_t c = character.unicode();
        const bool isAllowed = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')
            || c == u':' || c == u'.';
        if (!isAllowed)
            return std::nullopt;
    }
    return trimmed.toString();
}

namespace {

/** Deletes a QObject once control is back in the event loop, out of its own signals. */
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

/** The address in one service's answer, or nothing. */
std::optional<QString> addressInAnswer(const QUrl &url, const QByteArray &body)
{
    if (url.toString().contains(QLatin1StringView("format=json"))) {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        if (const QJsonValue ip = document.object().value(QLatin1StringView("ip")); ip.isString()) {
            if (auto address = validatedIPAddress(ip.toString()))
                return address;
        }
    }
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return validatedIPAddress(text);
}

} // namespace

QCoro::Task<std::optional<QString>> fetchExternalIPAddress(QList<QUrl> endpoints)
{
    // A manager of its own: nothing of this lookup (cookies, connections) outlives it. Both it and
    // its replies are deleted later: the coroutine resumes inside the reply's own signals.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    for (const QUrl &url : std::as_const(endpoints)) {
        if (!url.isValid())
            continue;
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        const std::unique_ptr<QNetworkReply, DeleteLater> reply(manager->get(request));
        // Bounds the whole request, silence included. Precise: a coarse timer of this length may
        // fire up to 5% early.
        QTimer::singleShot(ipEchoTimeout, Qt::PreciseTimer, reply.get(), &QNetworkReply::abort);
        co_await reply.get();
        if (reply->error() != QNetworkReply::NoError)
            continue;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 200 || status > 299)
            continue;
        if (auto address = addressInAnswer(url, reply->readAll()))
            co_return address;
    }
    co_return std::nullopt;
}
