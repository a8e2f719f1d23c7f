// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QObject>
#include <QThread>

#include <QCoroFuture>
#include <QCoroTask>

#include <functional>

/**
 * Runs one transfer object on a thread of its own, so that TLS and framing at
 * gigabit rates never stall the caller's event loop. Progress signals reach
 * `onProgress` on the caller's thread, in order, one at a time, and all of
 * them before the result. The thread and the transfer end with the await.
 */
template<typename Transfer, typename Result>
QCoro::Task<Result> runOnTransferThread(Transfer *transfer, std::function<void(double)> onProgress)
{
    QThread thread;
    thread.setObjectName(QStringLiteral("ndt7 transfer"));
    transfer->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, transfer, &QObject::deleteLater);

    QObject receiver;
    QObject::connect(transfer, &Transfer::progressed, &receiver, [onProgress](double mbps) { onProgress(mbps); });
    const QFuture<Result> future = transfer->result();
    thread.start();
    QMetaObject::invokeMethod(transfer, &Transfer::start, Qt::QueuedConnection);

    const QFuture<void> released = transfer->released();
    const Result result = co_await future;
    // Reports queued before the result still arrive, and nothing after it.
    QCoreApplication::sendPostedEvents(&receiver);
    QObject::disconnect(transfer, nullptr, &receiver, nullptr);
    co_await released;
    thread.quit();
    thread.wait();
    co_return result;
}
