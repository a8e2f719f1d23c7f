// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

/**
 * Strict reading of stored JSON: a required member that is missing or of the
 * wrong type fails the whole value; an optional member may be missing or null.
 * Every accessor records failure in ok() instead of throwing, so a decoder reads
 * all members top to bottom and checks once at the end.
 */
class JsonObjectReader
{
public:
    explicit JsonObjectReader(const QJsonValue &value);

    [[nodiscard]] bool ok() const { return m_ok; }
    void fail() { m_ok = false; }

    [[nodiscard]] QString requiredString(QLatin1StringView key);
    [[nodiscard]] std::optional<QString> optionalString(QLatin1StringView key);
    [[nodiscard]] double requiredNumber(QLatin1StringView key);
    [[nodiscard]] std::optional<double> optionalNumber(QLatin1StringView key);
    [[nodiscard]] qint64 requiredInteger(QLatin1StringView key);
    [[nodiscard]] std::optional<qint64> optionalInteger(QLatin1StringView key);
    [[nodiscard]] QDateTime requiredDate(QLatin1StringView key);
    [[nodiscard]] std::optional<QDateTime> optionalDate(QLatin1StringView key);
    [[nodiscard]] QJsonObject requiredObject(QLatin1StringView key);
    [[nodiscard]] std::optional<QJsonObject> optionalObject(QLatin1StringView key);
    [[nodiscard]] QJsonArray requiredArray(QLatin1StringView key);
    [[nodiscard]] QJsonValue requiredValue(QLatin1StringView key);

private:
    /** The member, or an undefined value when it is missing or null. */
    [[nodiscard]] QJsonValue member(QLatin1StringView key) const;

    QJsonObject m_object;
    bool m_ok;
};

namespace Json {

/** A whole number that fits in 64 bits; integers beyond 2^53 stay exact. */
[[nodiscard]] std::optional<qint64> integer(const QJsonValue &value);
[[nodiscard]] std::optional<QList<double>> numberList(const QJsonValue &value);
[[nodiscard]] std::optional<QList<qint64>> integerList(const QJsonValue &value);

[[nodiscard]] QJsonValue date(const QDateTime &date);
[[nodiscard]] QJsonArray numberArray(const QList<double> &values);
[[nodiscard]] QJsonArray integerArray(const QList<qint64> &values);

/** Compact bytes, or nothing when the value holds a number JSON cannot carry. */
[[nodiscard]] std::optional<QByteArray> encode(const QJsonObject &object);
[[nodiscard]] std::optional<QByteArray> encode(const QJsonArray &array);

/** The parsed top-level value, or an undefined value for bytes that are not JSON. */
[[nodiscard]] QJsonValue parse(const QByteArray &bytes);

} // namespace Json
