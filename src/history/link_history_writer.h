// SPDX-License-Identifier: MIT
#pragma once

#include "link_minute.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

class LinkHistoryDatabase;

/**
 * The one writer of a link history file. Every call returns at once; the
 * file is opened and written on a thread of its own, in call order, so a
 * slow or full disk never stalls the caller. Minutes older than the
 * retention are deleted at opening and then once a day.
 */
class LinkHistoryWriter
{
public:
    LinkHistoryWriter(QString path, int retentionDays, std::function<QDateTime()> now = {});
    /** Waits for the writes asked for so far. */
    ~LinkHistoryWriter();

    LinkHistoryWriter(const LinkHistoryWriter &) = delete;
    LinkHistoryWriter &operator=(const LinkHistoryWriter &) = delete;

    void append(QList<LinkMinute> minutes);
    void clear();
    /** Blocks until every write asked for so far has ended, for tests and the end of the app. */
    void waitForWrites();

    [[nodiscard]] const QString &path() const { return m_path; }

private:
    struct State;

    void pruneIfDue(State &state) const;

    QString m_path;
    int m_retentionDays;
    std::function<QDateTime()> m_now;
    std::shared_ptr<State> m_state;
    QThreadPool m_thread;
};

struct WiFiMonitorProviders;

/** Lets the monitor keep its minutes in `writer` and clear them there. */
void addLinkHistoryProviders(WiFiMonitorProviders &providers, std::shared_ptr<LinkHistoryWriter> writer);
