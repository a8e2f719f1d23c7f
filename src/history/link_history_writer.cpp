// SPDX-License-Identifier: MIT
#include "link_history_writer.h"

#include "history_log.h"
#include "link_history_database.h"
#include "monitor_providers.h"

#include <QSemaphore>

/** What lives on the writer's thread only. */
struct LinkHistoryWriter::State
{
    bool isOpened = false;
    std::unique_ptr<LinkHistoryDatabase> database;
    // Invalid until the first prune, which makes that one due at once.
    QDateTime lastPrunedAt;
};

LinkHistoryWriter::LinkHistoryWriter(QString path, int retentionDays, std::function<QDateTime()> now)
    : m_path(std::move(path))
    , m_retentionDays(retentionDays)
    , m_now(now ? std::move(now) : [] { return QDateTime::currentDateTimeUtc(); })
    , m_state(std::make_shared<State>())
{
    // One thread that never expires: a database connection belongs to the thread that opened it.
    m_thread.setMaxThreadCount(1);
    m_thread.setExpiryTimeout(-1);
    m_thread.setObjectName(QStringLiteral("link history"));
    // Opening is the first task queued, so every append and clear runs after it and finds either
    // an open database or a null one; a failed opening is not tried again.
    m_thread.start([this, state = m_state] {
        state->database = LinkHistoryDatabase::openForWriting(m_path);
        state->isOpened = true;
        pruneIfDue(*state);
    });
}

LinkHistoryWriter::~LinkHistoryWriter()
{
    // The connection closes on the thread that opened it.
    m_thread.start([state = m_state] { state->database.reset(); });
    // Queued tasks reach m_path and m_now through `this`, so they must all have ended before the
    // members are destroyed.
    m_thread.waitForDone();
}

void LinkHistoryWriter::pruneIfDue(State &state) const
{
    if (!state.database)
        return;
    const QDateTime now = m_now();
    // Not due within 86400 seconds of the last prune. A last prune later than `now` (the clock was
    // set back) counts as due; otherwise pruning would pause until the clock had caught up.
    if (state.lastPrunedAt.isValid() && state.lastPrunedAt <= now && state.lastPrunedAt.secsTo(now) < 24 * 60 * 60)
        return;
    // Noted before the delete, so a delete that fails is tried again after a day and not at every
    // append.
    state.lastPrunedAt = now;
    // With 30 days kept and now 31 March 12:00 UTC, the cutoff is 1 March 12:00; a minute that
    // started exactly then stays.
    const QDateTime cutoff = now.addDays(-m_retentionDays);
    if (const auto removed = state.database->deleteBefore(cutoff); removed && *removed > 0)
        qCDebug(lcHistory, "Deleted %lld minutes older than %d days", qlonglong(*removed), m_retentionDays);
}

// Appending also drives the daily prune: after the one at opening, none runs unless new minutes
// arrive.
void LinkHistoryWriter::append(QList<LinkMinute> minutes)
{
    if (minutes.isEmpty())
        return;
    m_thread.start([this, state = m_state, minutes = std::move(minutes)] {
        if (!state->database)
            return;
        state->database->append(minutes);
        pruneIfDue(*state);
    });
}

void LinkHistoryWriter::clear()
{
    m_thread.start([state = m_state] {
        if (state->database)
            state->database->clear();
    });
}

void LinkHistoryWriter::waitForWrites()
{
    // Not QThreadPool::waitForDone: it ends the thread, and the connection must stay on its thread.
    QSemaphore done;
    // The single thread takes tasks in order, so this one runs when all earlier ones have ended.
    // Called from that thread itself, the wait would never end.
    m_thread.start([&done] { done.release(); });
    done.acquire();
}

void addLinkHistoryProviders(WiFiMonitorProviders &providers, std::shared_ptr<LinkHistoryWriter> writer)
{
    // Each provider shares ownership of the writer, which therefore lives at least as long as
    // either of them is kept.
    providers.storeLinkMinutes = [writer](QList<LinkMinute> minutes) { writer->append(std::move(minutes)); };
    providers.clearLinkHistory = [writer] { writer->clear(); };
}
