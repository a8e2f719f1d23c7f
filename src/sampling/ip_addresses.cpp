// SPDX-License-Identifier: MIT
#include "ip_addresses.h"

#include "network_questions.h"
#include "sampling_log.h"

#include <QCoroNetworkReply>

#include <QDeadlineTimer>
#include <QHash>
#include <QHostAddress>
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
    const QString trimmed = candidate.trimmed().toString();
    QHostAddress address;
    if (trimmed.isEmpty() || !address.setAddress(trimmed))
        return std::nullopt;
    switch (address.protocol()) {
    case QAbstractSocket::IPv4Protocol:
        // Qt also reads the short and numeric forms ("1.2.3", "0x7f.1", "3221225985"): an echo
        // service answers with four decimal parts, and anything else is not its answer.
        return address.toString() == trimmed ? std::optional(trimmed) : std::nullopt;
    case QAbstractSocket::IPv6Protocol:
        // A zone names an interface of the machine that wrote it, not an address of ours.
        return address.scopeId().isEmpty() ? std::optional(trimmed) : std::nullopt;
    default:
        return std::nullopt;
    }
}

namespace {

using namespace Qt::StringLiterals;

/** Deletes a QObject once control is back in the event loop, out of its own signals. */
struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

std::optional<QString> addressInIPEchoAnswer(const QUrl &url, const QByteArray &body)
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

namespace {

const char *const timedOutProperty = "pelorinTimedOut";
const char *const securedProperty = "pelorinSecured";

/** What one IP-echo service gave: the address, or why there is none. */
struct EchoResult
{
    std::optional<QString> address;
    QString failure;
};

QString secondsText(std::chrono::milliseconds duration)
{
    return QString::number(double(duration.count()) / 1000, 'g', 3) + u" s"_s;
}

/** Why a reply that ended without an error or a 2xx status gave no address. */
QString statusFailure(const QNetworkReply &reply, int status)
{
    QString failure = u"HTTP status %1"_s.arg(status);
    const QUrl redirect = reply.attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (redirect.isValid())
        failure += u", redirecting to "_s + reply.url().resolved(redirect).toString();
    return failure;
}

bool isHostName(const QUrl &url)
{
    return QHostAddress(url.host()).isNull();
}

/**
 * Asks one service, all of it (proxy configuration, name resolution,
 * connection, TLS, answer) within `ipEchoTimeout`; the resolver's answer to its
 * name (`nameQuestion`, asked at the start of the lookup; none for an address)
 * within `namesDeadline`.
 */
QCoro::Task<EchoResult> askEchoService(QNetworkAccessManager *manager, QUrl url,
                                       std::optional<QFuture<QString>> nameQuestion, QDeadlineTimer namesDeadline)
{
    const QDeadlineTimer deadline(ipEchoTimeout, Qt::PreciseTimer);
    const auto remaining = [](const QDeadlineTimer &timer) {
        return std::chrono::milliseconds(std::max<qint64>(0, timer.remainingTime()));
    };
    QCoro::Task<std::optional<QList<QNetworkProxy>>> proxyQuestion = proxiesWithin(url, remaining(deadline));
    const std::optional<QList<QNetworkProxy>> proxies = co_await proxyQuestion;
    if (!proxies)
        co_return EchoResult{.failure = u"the proxy configuration gave no answer within "_s + secondsText(ipEchoTimeout)};
    manager->setProxyFactory(new FixedProxyFactory(*proxies));

    // Going direct, the name must resolve first; a proxy resolves it itself.
    const bool isDirect = proxies->isEmpty() || proxies->first().type() == QNetworkProxy::NoProxy;
    if (isDirect && nameQuestion) {
        const auto limit = std::min(remaining(deadline), remaining(namesDeadline));
        QCoro::Task<NameResolution> waiting = resolutionWithin(*nameQuestion, limit);
        const NameResolution resolution = co_await waiting;
        if (!resolution.isAnswered)
            co_return EchoResult{.failure = u"the resolver gave no answer within "_s + secondsText(ipEchoTimeout)};
        if (!resolution.failure.isEmpty())
            co_return EchoResult{.failure = u"the name does not resolve: "_s + resolution.failure};
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // A service answers itself; a redirect is someone else answering for it (a captive portal).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(manager->get(request));

    // Bounds the rest of the request, silence included. Precise: a coarse timer of this length
    // may fire up to 5% early. What happened is kept on the reply, which outlives this frame.
    QTimer::singleShot(remaining(deadline), Qt::PreciseTimer, reply.get(), [reply = reply.get()] {
        reply->setProperty(timedOutProperty, true);
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::encrypted, reply.get(),
                     [reply = reply.get()] { reply->setProperty(securedProperty, true); });
    co_await reply.get();

    if (reply->property(timedOutProperty).toBool()) {
        co_return EchoResult{.failure = u"no answer within "_s + secondsText(ipEchoTimeout)
                                 + (reply->property(securedProperty).toBool() ? u" after the connection was made"_s
                                                                              : u" while connecting"_s)};
    }
    if (reply->error() != QNetworkReply::NoError)
        co_return EchoResult{.failure = reply->errorString()};
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        co_return EchoResult{.failure = statusFailure(*reply, status)};
    if (auto address = addressInIPEchoAnswer(url, reply->readAll()))
        co_return EchoResult{.address = std::move(address)};
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    co_return EchoResult{.failure = u"the answer is not an address"_s
                             + (contentType.isEmpty() ? QString() : u" ("_s + contentType + u')')};
}

} // namespace

QCoro::Task<std::optional<QString>> fetchExternalIPAddress(QList<QUrl> endpoints)
{
    // A manager of its own: nothing of this lookup (cookies, connections) outlives it. Both it and
    // its replies are deleted later: the coroutine resumes inside the reply's own signals.
    const std::unique_ptr<QNetworkAccessManager, DeleteLater> manager(new QNetworkAccessManager);
    // Every name is asked at once: a resolver that never answers then costs one time-out, not one
    // per service. The services themselves are still asked in turn.
    const QDeadlineTimer namesDeadline(ipEchoTimeout, Qt::PreciseTimer);
    QHash<QString, QFuture<QString>> nameQuestions;
    for (const QUrl &url : std::as_const(endpoints)) {
        if (url.isValid() && isHostName(url))
            nameQuestions.insert(url.host(), askResolver(url.host()));
    }
    QStringList failures;
    for (const QUrl &url : std::as_const(endpoints)) {
        if (!url.isValid()) {
            failures.append(url.toString() + u": not a valid URL"_s);
            continue;
        }
        const auto nameQuestion = nameQuestions.constFind(url.host());
        QCoro::Task<EchoResult> asking
            = askEchoService(manager.get(), url,
                             nameQuestion != nameQuestions.cend() ? std::optional(*nameQuestion) : std::nullopt,
                             namesDeadline);
        const EchoResult result = co_await asking;
        if (result.address)
            co_return result.address;
        failures.append(url.toString() + u": "_s + result.failure);
    }
    qCDebug(lcSampling).noquote() << "External address lookup failed:" << failures.join(u"; "_s);
    co_return std::nullopt;
}
