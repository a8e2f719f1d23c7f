// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

/**
 * What `pelorin <command> --json` prints is for scripts: numbers are numbers,
 * a value that is not known is null (never a display word such as
 * "Unavailable" or "--"), and every document says which shape it has.
 */
namespace ScriptJson {

/** The shape of the commands' JSON; it changes when a member changes meaning or goes away. */
inline constexpr int version = 1;

/** `members` with the "version" member. */
[[nodiscard]] inline QJsonObject versioned(QJsonObject members)
{
    members.insert(QLatin1StringView("version"), version);
    return members;
}

template<typename T>
[[nodiscard]] QJsonValue nullable(const std::optional<T> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

/** A point in time as ISO 8601 in UTC with milliseconds, "2026-05-04T10:30:15.250Z". */
[[nodiscard]] inline QJsonValue time(const QDateTime &date)
{
    return date.toUTC().toString(Qt::ISODateWithMs);
}

[[nodiscard]] inline QJsonValue nullable(const std::optional<QDateTime> &date)
{
    return date ? time(*date) : QJsonValue(QJsonValue::Null);
}

} // namespace ScriptJson
