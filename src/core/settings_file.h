// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>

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

/** Removes the half-written files that writers killed mid-write left beside `path`. */
void removeAbandonedScratchFiles(const QString &path);

/**
 * Which file is at `path` now: its inode, size and time of change. A file
 * replaced or changed since has another identity; empty when there is none.
 */
[[nodiscard]] QByteArray settingsFileIdentity(const QString &path);
