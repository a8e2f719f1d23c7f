// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <chrono>
#include <optional>

/**
 * Replaces the settings file at `path` with one that holds exactly `values`
 * (keys with their groups, "endpoints/locateHost"), readable by QSettings in
 * `format` and by its owner only. The new file is written beside the old one,
 * read back, made durable and renamed over it, and the folder synced after
 * the rename, so that a crash, a power loss or a full disk leaves either the
 * old file or the new one. QSettings alone may report success for a file that
 * a full disk cut short. False, with the reason in `failure`, when the old file
 * was left as it was, or when the folder could not be synced after the new
 * file took its place (a power loss might then bring the old one back; the
 * next save tries again).
 */
[[nodiscard]] bool replaceSettingsFile(const QString &path, QSettings::Format format,
                                       const QHash<QString, QVariant> &values, QString &failure);

/** What a settings file held when it was read, and which file that was (see settingsFileIdentity). */
struct SettingsFileContents
{
    QByteArray identity;
    QHash<QString, QVariant> values;
};

/**
 * Reads every key of the settings file at `path` as it is on the disk now:
 * no file reads as no keys. QSettings keeps what it read of a file by name
 * and reads it again only when its size or its time in milliseconds changed,
 * which another writer's file may share; so the file is read under a name
 * of its own that QSettings has never seen. Nothing when the file is there
 * but cannot be read.
 */
[[nodiscard]] std::optional<SettingsFileContents> readSettingsFile(const QString &path, QSettings::Format format);

/**
 * Holds the lock that every writer of the settings at `path` takes for its
 * read, change and replace, so that two programs saving at once cannot drop
 * each other's keys. The lock is on the folder that holds the file (the file
 * itself is replaced at each save), so the kernel lets it go with a writer
 * that dies and nothing is left beside the file. Released on destruction.
 */
class SettingsFileLock
{
public:
    explicit SettingsFileLock(const QString &path);
    ~SettingsFileLock();
    SettingsFileLock(const SettingsFileLock &) = delete;
    SettingsFileLock &operator=(const SettingsFileLock &) = delete;

    /**
     * Waits up to `timeout` for the lock; false, with the reason in `failure`,
     * when another writer held it that long. A folder that cannot be locked
     * at all (a file system without locks) is written without.
     */
    [[nodiscard]] bool lock(std::chrono::milliseconds timeout, QString &failure);

private:
    QString m_folder;
    int m_descriptor = -1;
};

/** Removes the half-written files that writers killed mid-write left beside `path`. */
void removeAbandonedScratchFiles(const QString &path);

/**
 * Which file is at `path` now: its inode, size and time of change. A file
 * replaced or changed since has another identity; empty when there is none.
 */
[[nodiscard]] QByteArray settingsFileIdentity(const QString &path);
