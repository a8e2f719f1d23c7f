// SPDX-License-Identifier: MIT
#pragma once

#include "link_history_database.h"

#include <QList>
#include <QString>

#include <optional>

/**
 * The minutes of the history file at `path` that the query selects, oldest
 * first, read through a read-only connection of the calling thread (a running
 * writer goes on meanwhile). Nothing when the file is missing or unreadable.
 */
[[nodiscard]] std::optional<QList<LinkMinute>> readLinkMinutes(const QString &path, const LinkMinuteQuery &query);
