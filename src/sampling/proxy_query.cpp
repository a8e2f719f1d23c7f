// SPDX-License-Identifier: MIT
#include "proxy_query.h"

#include <QCoroFuture>

#include <QFutureWatcher>
#include <QHash>
#include <QMutex>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

using ProxyList = QList<QNetworkProxy>;

/** The open questions, at most one per URL, answered by one worker thread. */
class ProxyQuestions
{
public:
    ProxyQuestions() { m_worker.setMaxThreadCount(1); }

    QFuture<ProxyList> ask(const QUrl &url)
    {
        const QMutexLocker locker(&m_mutex);
        QFuture<ProxyList> &question = m_questions[url];
        if (!question.isStarted() || question.isFinished()) {
            question = QtConcurrent::run(&m_worker, [url] {
                return QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url));
            });
        }
        return question;
    }

private:
    QMutex m_mutex;
    QHash<QUrl, QFuture<ProxyList>> m_questions;
    QThreadPool m_worker;
};

ProxyQuestions &proxyQuestions()
{
    // Never deleted: destroying the pool would wait for a question stuck in the
    // system's resolver, and quitting must not.
    static auto *const questions = new ProxyQuestions;
    return *questions;
}

/** Waits for `future`, at most `limit`; whether it finished. */
template<typename T>
QCoro::Task<bool> finishesWithin(QFuture<T> future, std::chrono::milliseconds limit)
{
    QPromise<void> wakeUp;
    QFuture<void> woken = wakeUp.future();
    wakeUp.start();
    QFutureWatcher<T> watcher;
    QTimer timer;
    const auto wake = [&] {
        watcher.disconnect();
        timer.stop();
        wakeUp.finish();
    };
    QObject::connect(&watcher, &QFutureWatcherBase::finished, wake);
    QObject::connect(&timer, &QTimer::timeout, wake);
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(limit);
    watcher.setFuture(future);
    co_await woken;
    co_return future.isFinished();
}

} // namespace

QCoro::Task<std::optional<ProxyList>> proxiesWithin(QUrl url, std::chrono::milliseconds limit)
{
    const QFuture<ProxyList> proxies = proxyQuestions().ask(url);
    QCoro::Task<bool> answered = finishesWithin(proxies, limit);
    if (!co_await answered)
        co_return std::nullopt;
    co_return proxies.result();
}
