// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroTask>

#include <QList>
#include <QNetworkProxy>
#include <QUrl>

#include <chrono>
#include <optional>

/**
 * The proxies to use for `url` (the application's setting, else the system's
 * configuration), asked on a worker thread; nothing when no answer came
 * within `limit`.
 *
 * QNetworkAccessManager asks this inside get(), on the calling thread and
 * without a bound. With automatic configuration (WPAD, a PAC file) the answer
 * needs name resolution, so on a network whose resolver never answers get()
 * holds the main thread for many seconds before a request's own time-out has
 * even started. Here one worker answers the questions in turn, and a question
 * still open for the same URL is shared, so a stuck resolver keeps at most one
 * question per URL waiting.
 */
[[nodiscard]] QCoro::Task<std::optional<QList<QNetworkProxy>>> proxiesWithin(QUrl url, std::chrono::milliseconds limit);

/** A proxy factory that answers every query with the same list, one already looked up. */
class FixedProxyFactory : public QNetworkProxyFactory
{
public:
    explicit FixedProxyFactory(QList<QNetworkProxy> proxies) : m_proxies(std::move(proxies)) {}
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &) override { return m_proxies; }

private:
    QList<QNetworkProxy> m_proxies;
};
