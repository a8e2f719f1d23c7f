// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <memory>
#include <optional>

/**
 * Cooperative cancellation for one task. The task checks the token after each
 * wait and, once cancelled, drops what it was waiting for and changes nothing.
 * Copies share the same state; two tokens are equal when they are copies.
 */
class CancellationToken
{
public:
    CancellationToken() : m_cancelled(std::make_shared<std::atomic_bool>(false)) {}

    void cancel() { m_cancelled->store(true); }
    [[nodiscard]] bool isCancelled() const { return m_cancelled->load(); }

    friend bool operator==(const CancellationToken &a, const CancellationToken &b)
    {
        return a.m_cancelled == b.m_cancelled;
    }

private:
    std::shared_ptr<std::atomic_bool> m_cancelled;
};

/** Cancels the task held in `slot`, if any, and puts the token of its successor there. */
inline CancellationToken replaceTask(std::optional<CancellationToken> &slot)
{
    if (slot)
        slot->cancel();
    slot = CancellationToken();
    return *slot;
}
