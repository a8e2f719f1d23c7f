// SPDX-License-Identifier: MIT
#pragma once

#include "link_minute.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <optional>

/** Which minutes to read: from `since` (inclusive) to `until` (exclusive), of one network or all. */
struct LinkMinuteQuery
{
    QDateTime since;
    QDateTime until;
    std::optional<QString> networkName;
};

/**
 * One connection to the link history's SQLite file, used on one thread only.
 * The writer opens it with `openForWriting`: the schema is created or
 * migrated (its version is `PRAGMA user_version`), WAL journal, synchronous
 * NORMAL; a file that cannot be read as a history is set aside under a
 * timestamped name and a fresh one started. Readers open it read-only beside
 * a running writer.
 */
class LinkHistoryDatabase
{
public:
    /** The schema this build writes. */
    static constexpr int schemaVersion = 1;

    LinkHistoryDatabase(const LinkHistoryDatabase &) = delete;
    LinkHistoryDatabase &operator=(const LinkHistoryDatabase &) = delete;
    ~LinkHistoryDatabase();

    /** The writer's connection; nothing when not even a fresh file can be made (the app runs without history). */
    [[nodiscard]] static std::unique_ptr<LinkHistoryDatabase> openForWriting(const QString &path);
    /** A reader's connection; nothing when the file is missing or unreadable. */
    [[nodiscard]] static std::unique_ptr<LinkHistoryDatabase> openForReading(const QString &path);

    /** Adds the minutes in one transaction: all of them or, when the write fails (a full disk), none. */
    bool append(const QList<LinkMinute> &minutes);
    /** Deletes the minutes that started before `cutoff`; returns how many, or nothing on failure. */
    std::optional<qint64> deleteBefore(const QDateTime &cutoff);
    /** Deletes every minute and gives the space back. */
    bool clear();

    /** The minutes the query selects, oldest first. */
    [[nodiscard]] QList<LinkMinute> minutes(const LinkMinuteQuery &query) const;
    /** How many minutes the file holds; -1 when it cannot be read. */
    [[nodiscard]] qint64 minuteCount() const;
    /** `PRAGMA integrity_check` said "ok". */
    [[nodiscard]] bool passesIntegrityCheck() const;
    [[nodiscard]] int userVersion() const;
    [[nodiscard]] const QString &path() const { return m_path; }

private:
    LinkHistoryDatabase(QString path, QString connectionName);

    bool open(bool isReadOnly);
    /** An empty file gets the schema; an older one is migrated; nothing when it is not a history of ours. */
    std::optional<QString> prepareSchema();
    bool execute(const QString &statement) const;

    QString m_path;
    QString m_connectionName;
};
