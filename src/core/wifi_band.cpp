// SPDX-License-Identifier: MIT
#include "wifi_band.h"

QString rawValue(WiFiBand band)
{
    switch (band) {
    case WiFiBand::TwoPointFourGHz:
        return QStringLiteral("2.4 GHz");
    case WiFiBand::FiveGHz:
        return QStringLiteral("5 GHz");
    case WiFiBand::SixGHz:
        return QStringLiteral("6 GHz");
    case WiFiBand::WiFi:
        return QStringLiteral("Wi-Fi");
    case WiFiBand::Unknown:
        break;
    }
    return QStringLiteral("--");
}

std::optional<WiFiBand> wifiBandFromRawValue(QStringView text)
{
    for (WiFiBand band : allWiFiBands) {
        if (rawValue(band) == text)
            return band;
    }
    return std::nullopt;
}

QJsonValue toJson(WiFiBand band)
{
    return rawValue(band);
}

std::optional<WiFiBand> wifiBandFromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return wifiBandFromRawValue(value.toString());
}
