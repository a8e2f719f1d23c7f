// SPDX-License-Identifier: MIT
#include "link_history_reader.h"

// Opens a connection for this one query and closes it on return, so nothing stays open between
// calls.
std::optional<QList<LinkMinute>> readLinkMinutes(const QString &path, const LinkMinuteQuery &query)
{
    const auto database = LinkHistoryDatabase::openForReading(path);
    if (!database)
        return std::nullopt;
    return database->minutes(query);
}
