// SPDX-License-Identifier: MIT
#include "ndt7_measurement.h"

#include "json_support.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

std::optional<MLabTCPInfo> readTCPInfo(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto bytesReceived = Json::integer(object.value("BytesReceived"_L1));
    const auto elapsedTime = Json::integer(object.value("ElapsedTime"_L1));
    if (!bytesReceived || !elapsedTime)
        return std::nullopt;
    return MLabTCPInfo{*bytesReceived, *elapsedTime};
}

} // namespace

std::optional<MLabMeasurement> parseMLabMeasurement(QByteArrayView utf8)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(utf8.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    MLabMeasurement measurement;
    JsonObjectReader reader(object);
    if (const auto appInfo = reader.optionalObject("AppInfo"_L1)) {
        JsonObjectReader appInfoReader(*appInfo);
        measurement.appInfo = MLabAppInfo{
            .elapsedTimeMicroseconds = appInfoReader.optionalInteger("ElapsedTime"_L1),
            .numBytes = appInfoReader.optionalInteger("NumBytes"_L1),
        };
        if (!appInfoReader.ok())
            return std::nullopt;
    }
    if (!reader.ok())
        return std::nullopt;
    measurement.tcpInfo = readTCPInfo(object.value("TCPInfo"_L1));
    return measurement;
}

double throughputMbps(const std::optional<MLabMeasurement> &latest, qint64 byteCount, double elapsedSeconds,
                      TransferDirection direction)
{
    double bitsPerSecond = 0;
    const MLabAppInfo *appInfo = latest && latest->appInfo ? &*latest->appInfo : nullptr;
    const MLabTCPInfo *tcpInfo = latest && latest->tcpInfo ? &*latest->tcpInfo : nullptr;
    if (appInfo && appInfo->elapsedTimeMicroseconds && appInfo->numBytes
        && *appInfo->elapsedTimeMicroseconds >= 1 && *appInfo->numBytes >= 1) {
        bitsPerSecond = double(*appInfo->numBytes) * 8 * 1e6 / double(*appInfo->elapsedTimeMicroseconds);
    } else if (direction == TransferDirection::Upload && tcpInfo && tcpInfo->bytesReceived >= 1
               && tcpInfo->elapsedTimeMicroseconds >= 1) {
        bitsPerSecond = double(tcpInfo->bytesReceived) * 8 * 1e6 / double(tcpInfo->elapsedTimeMicroseconds);
    } else if (elapsedSeconds > 0 && byteCount >= 1) {
        bitsPerSecond = double(byteCount) * 8 / elapsedSeconds;
    }
    return bitsPerSecond / 1e6;
}
