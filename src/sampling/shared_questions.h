// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroFuture>
#include <QCoroTask>

#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QMutex>
#include <QPromise>
#include <QString>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>

/**
 * Questions whose answer may take long (the system's proxy configuration,
 * name resolution), worked out on threads of their own. At most one question
 * per key is open at a time: later askers share it, so a stuck resolver never
 * queues more. Meant to live as long as the process: its threads are never
 * waited for, so that a question stuck in the system cannot hold up quitting.
 */
template<typename Answer>
class SharedQuestions
{
public:
    explicit SharedQuestions(int threadCount) { m_threads.setMaxThreadCount(threadCount); }

    /** The open question for `key`, or a new one that `work` answers. */
    template<typename Work>
    QFuture<Answer> ask(const QString &key, Work work)
    {
        const QMutexLocker locker(&m_mutex);
        QFuture<Answer> &question = m_questions[key];
        if (!question.isStarted() || question.isFinished())
            question = QtConcurrent::run(&m_threads, std::move(work));
        return question;
    }

private:
    QMutex m_mutex;
    QHash<QString, QFuture<Answer>> m_questions;
    QThreadPool m_threads;
};

/** Waits for `future`, at most `limit`, without blocking the calling thread; whether it finished. */
template<typename T>
QCoro::Task<bool> finishesWithin(QFuture<T> future, std::chrono::milliseconds limit)
{
    // Answered already: no waiting, not even a race with a spent limit.
    if (future.isFinished())
        co_return true;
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
