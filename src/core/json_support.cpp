// SPDX-License-Identifier: MIT
#include "json_support.h"

#include "timestamp.h"

#include <QCborValue>
#include <QJsonDocument>

#include <cmath>

JsonObjectReader::JsonObjectReader(const QJsonValue &value)
    : m_object(value.toObject())
    , m_ok(value.isObject())
{
}

QJsonValue JsonObjectReader::member(QLatin1StringView key) const
{
    const QJsonValue value = m_object.value(key);
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

QString JsonObjectReader::requiredString(QLatin1StringView key)
{
    const QJsonValue value = member(key);
    if (!value.isString())
        fail();
    return value.toString();
}

std::optional<QString> JsonObjectReader::optionalString(QLatin1StringView key)
{
    const QJsonValue value = member(key);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isString()) {
        fail();
        return std::nullopt;
    }
    return value.toString();
}

double JsonObjectReader::requiredNumber(QLatin1StringView key)
{
    const QJsonValue value = member(key);
    if (!value.isDouble())
        fail();
    return value.toDouble();
}

std::optional<double> JsonObjectReader::optionalNumber(QLatin1StringView key)
{
    const QJsonValue value = member(key);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isDouble()) {
        fail();
        return std::nullopt;
    }
    return value.toDouble();
}

qint64 JsonObjectReader::requiredInteger(QLatin1StringView key)
{
    const auto value = Json::integer(member(key));
    if (!value)
        fail();
    return value.value_or(0);
}

std::optional<qint64> JsonObjectReader::optionalInteger(QLatin1StringView key)
{
    const QJsonValue value = member(key);
    if (value.isUndefined())
        return std::nullopt;
    const auto integer = Json::integer(value);
    if (!integer)
        fail();
    return integer;
}

QDateTime JsonObjectReader::requiredDate(QLatin1StringView key)
{
    const QDateTime date = Timestamp::fromSecondsSinceReferenceDate(requiredNumber(key));
    if (!date.isValid())
        fail();
    return date;
}

std::optional<QDateTime> JsonObjectReader::optionalDate(QLatin1StringView key)
{
    const auto seconds = optionalNumber(key);
    if (!seconds)
        return std::nullopt;
    const QDateTime date = Timestamp::fromSecondsSinceReferenceDate(*seconds);
    if (!date.isValid()) {
        fail();
        return std::nullopt;
    }
    return date;
}

QJsonObject JsonObjectReader::requiredObject(QLatin1StringView key)
{
    const QJsonValue value = member(key);
    if (!value.isObject())
        fail();
    return value.toObject();
}

std::optional<QJsonObject> JsonObjectReader::optionalObject(QLatin1StringView key)
{
    const QJsonValue value = member(key);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isObject()) {
        fail();
        return std::nullopt;
    }
    return value.toObject();
}

QJsonArray JsonObjectReader::requiredArray(QLatin1StringView key)
{
    const QJsonValue value = member(key);
    if (!value.isArray())
        fail();
    return value.toArray();
}

QJsonValue JsonObjectReader::requiredValue(QLatin1StringView key)
{
    const QJsonValue value = member(key);
    if (value.isUndefined())
        fail();
    return value;
}

namespace Json {

std::optional<qint64> integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // Qt keeps integral JSON numbers that fit in 64 bits as integers; only
    // those read back exactly. Anything else must still be a whole number.
    const QCborValue cbor = QCborValue::fromJsonValue(value);
    if (cbor.isInteger())
        return cbor.toInteger();
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number
        || number < -9.2233720368547758e18 || number >= 9.2233720368547758e18)
        return std::nullopt;
    return qint64(number);
}

std::optional<QList<double>> numberList(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QList<double> numbers;
    numbers.reserve(array.size());
    for (const QJsonValue &element : array) {
        if (!element.isDouble())
            return std::nullopt;
        numbers.append(element.toDouble());
    }
    return numbers;
}

std::optional<QList<qint64>> integerList(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QList<qint64> integers;
    integers.reserve(array.size());
    for (const QJsonValue &element : array) {
        const auto integer = Json::integer(element);
        if (!integer)
            return std::nullopt;
        integers.append(*integer);
    }
    return integers;
}

QJsonValue date(const QDateTime &date)
{
    return Timestamp::secondsSinceReferenceDate(date);
}

QJsonArray numberArray(const QList<double> &values)
{
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

QJsonArray integerArray(const QList<qint64> &values)
{
    QJsonArray array;
    for (qint64 value : values)
        array.append(value);
    return array;
}

namespace {

bool isEncodable(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return std::isfinite(value.toDouble());
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        return std::all_of(array.begin(), array.end(), [](const QJsonValue &element) {
            return isEncodable(element);
        });
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        return std::all_of(object.begin(), object.end(), [](const QJsonValue &member) {
            return isEncodable(member);
        });
    }
    default:
        return true;
    }
}

} // namespace

std::optional<QByteArray> encode(const QJsonObject &object)
{
    if (!isEncodable(object))
        return std::nullopt;
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<QByteArray> encode(const QJsonArray &array)
{
    if (!isEncodable(array))
        return std::nullopt;
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QJsonValue parse(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (document.isObject())
        return document.object();
    if (document.isArray())
        return document.array();
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace Json
