// SPDX-License-Identifier: MIT
#include "wifi_band.h"

#include "raw_values.h"

namespace {

constexpr RawValue<WiFiBand> rawValues[] = {
    {WiFiBand::TwoPointFourGHz, u"2.4 GHz"},
    {WiFiBand::FiveGHz, u"5 GHz"},
    {WiFiBand::SixGHz, u"6 GHz"},
    {WiFiBand::WiFi, u"Wi-Fi"},
    {WiFiBand::Unknown, u"--"},
};

} // namespace

QString rawValue(WiFiBand band)
{
    return rawValueIn(rawValues, band, u"--");
}

std::optional<WiFiBand> wifiBandFromRawValue(QStringView text)
{
    return valueOfRawText(rawValues, text);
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
