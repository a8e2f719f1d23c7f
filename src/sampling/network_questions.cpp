// SPDX-License-Identifier: MIT
#include "network_questions.h"

#include "shared_questions.h"

#include <netdb.h>
#include <sys/socket.h>

namespace {

/** The resolver's reason for `host`, or nothing when it gave addresses. Blocks. */
QString resolutionFailure(const QByteArray &host)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *addresses = nullptr;
    const int status = ::getaddrinfo(host.constData(), nullptr, &hints, &addresses);
    if (addresses)
        ::freeaddrinfo(addresses);
    return status == 0 ? QString() : QString::fromLocal8Bit(::gai_strerror(status));
}

// Never deleted (see SharedQuestions). One thread for proxies: the system's proxy library
// answers one question at a time anyway.
SharedQuestions<QList<QNetworkProxy>> &proxyQuestions()
{
    static auto *const questions = new SharedQuestions<QList<QNetworkProxy>>(1);
    return *questions;
}

/** The name's resolution failure ("" when it resolved), shared while it is open. */
QFuture<QString> nameQuestion(const QString &host)
{
    // Never deleted either; a few threads, so that one name stuck does not hold up another.
    static auto *const questions = new SharedQuestions<QString>(4);
    return questions->ask(host, [ace = QUrl::toAce(host)] { return resolutionFailure(ace); });
}

} // namespace

QCoro::Task<std::optional<QList<QNetworkProxy>>> proxiesWithin(QUrl url, std::chrono::milliseconds limit)
{
    const QFuture<QList<QNetworkProxy>> proxies = proxyQuestions().ask(url.toString(), [url] {
        return QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
    });
    QCoro::Task<bool> waiting = finishesWithin(proxies, limit);
    if (!co_await waiting)
        co_return std::nullopt;
    co_return proxies.result();
}

QFuture<QString> askResolver(const QString &host)
{
    return nameQuestion(host);
}

QCoro::Task<NameResolution> resolutionWithin(QFuture<QString> question, std::chrono::milliseconds limit)
{
    QCoro::Task<bool> waiting = finishesWithin(question, limit);
    if (!co_await waiting)
        co_return NameResolution{};
    co_return NameResolution{.isAnswered = true, .failure = question.result()};
}
