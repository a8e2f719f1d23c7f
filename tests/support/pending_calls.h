// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroFuture>
#include <QCoroTask>

#include <QFuture>
#include <QPromise>

#include <cstddef>
#include <deque>
#include <functional>

/**
 * The calls of one fake provider. A call waits until the test answers,
 * fails or cancels it, unless the test has set an answer for every call;
 * the caller resumes on the event loop, as it does after a real provider.
 */
template<typename T>
class PendingCalls
{
public:
    /** `failure` is what the provider returns when it fails, `cancelled` what it returns when its work is called off. */
    PendingCalls(T failure, T cancelled)
        : m_failure(std::move(failure))
        , m_cancelled(std::move(cancelled))
    {
    }
    /** Whatever is still pending is cancelled, so no caller waits on a promise that is gone. */
    ~PendingCalls()
    {
        while (cancel()) {
        }
    }
    PendingCalls(const PendingCalls &) = delete;
    PendingCalls &operator=(const PendingCalls &) = delete;

    /** One call of the provider. */
    QCoro::Task<T> call()
    {
        ++m_callCount;
        if (m_answerEachCall)
            co_return m_answerEachCall();
        QPromise<T> promise;
        QFuture<T> future = promise.future();
        promise.start();
        m_pending.push_back(std::move(promise));
        co_return co_await future;
    }

    /** Every later call returns `value` at once. */
    void answerEachCallWith(T value)
    {
        m_answerEachCall = [value = std::move(value)] { return value; };
    }
    /** Every later call returns what `answer` gives at the time of the call. */
    void answerEachCallFrom(std::function<T()> answer) { m_answerEachCall = std::move(answer); }
    /** Later calls wait for the test again. */
    void holdEachCall() { m_answerEachCall = nullptr; }

    /** Answers the call started `index`-th among those still pending; false when there is none. */
    bool answer(const T &value, std::size_t index = 0)
    {
        if (index >= m_pending.size())
            return false;
        QPromise<T> promise = std::move(m_pending[index]);
        m_pending.erase(m_pending.begin() + std::ptrdiff_t(index));
        promise.addResult(value);
        promise.finish();
        return true;
    }
    bool fail(std::size_t index = 0) { return answer(m_failure, index); }
    bool cancel(std::size_t index = 0) { return answer(m_cancelled, index); }

    [[nodiscard]] int callCount() const { return m_callCount; }
    [[nodiscard]] std::size_t pendingCount() const { return m_pending.size(); }

private:
    T m_failure;
    T m_cancelled;
    std::function<T()> m_answerEachCall;
    std::deque<QPromise<T>> m_pending;
    int m_callCount = 0;
};
