// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroTask>

#include <QFuture>
#include <QList>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

// Two questions that QNetworkAccessManager would otherwise ask without a bound
// where it hurts on a network whose resolver never answers: the proxy inside
// get(), on the calling (main) thread; the host's addresses on Qt's host-lookup
// threads, which later lookups of the same name queue behind and which the
// application waits for when it quits. Both are asked here on threads of their
// own and given up on after a limit; the threads are never waited for.

/**
 * The proxies to use for `url`: the application's setting, else the system's
 * configuration (which with WPAD or a PAC file needs name resolution itself).
 * Nothing when no answer came within `limit`.
 */
[[nodiscard]] QCoro::Task<std::optional<QList<QNetworkProxy>>> proxiesWithin(QUrl url, std::chrono::milliseconds limit);

/**
 * Asks the system's resolver for `host`'s addresses, or joins that question
 * while it is open. The answer is empty when the name resolved, else the
 * resolver's reason.
 */
[[nodiscard]] QFuture<QString> askResolver(const QString &host);

/** What the resolver said within a limit. */
struct NameResolution
{
    bool isAnswered = false;
    /** Empty when the name resolved; else the resolver's reason. */
    QString failure;
};

/** Waits at most `limit` for the resolver's answer to `question`. */
[[nodiscard]] QCoro::Task<NameResolution> resolutionWithin(QFuture<QString> question, std::chrono::milliseconds limit);

/** A proxy factory that answers every query with the same list, one already looked up. */
class FixedProxyFactory : public QNetworkProxyFactory
{
public:
    explicit FixedProxyFactory(QList<QNetworkProxy> proxies) : m_proxies(std::move(proxies)) {}
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &) override { return m_proxies; }

private:
    QList<QNetworkProxy> m_proxies;
};
