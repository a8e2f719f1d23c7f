// SPDX-License-Identifier: MIT
#include "wifi_band.h"

#include "enum_labels.h"

namespace {

// Translates bands to label text and back through this one table, so both directions agree. The
// JSON form is the label itself, which means that changing a label here also changes what stored
// values are matched against.
constexpr EnumLabel<WiFiBand> bandLabels[] = {
    {WiFiBand::TwoPointFourGHz, u"2.4 GHz"},
    {WiFiBand::FiveGHz, u"5 GHz"},
    {WiFiBand::SixGHz, u"6 GHz"},
    {WiFiBand::WiFi, u"Wi-Fi"},
    {WiFiBand::Unknown, u"--"},
};

} // namespace

namespace WiFiBands {

QString label(WiFiBand band)
{
    return labelIn(bandLabels, band, u"--");
}

QJsonValue toJson(WiFiBand band)
{
    return label(band);
}

} // namespace WiFiBands

std::optional<WiFiBand> wifiBandFromLabel(QStringView text)
{
    return valueOfLabel(bandLabels, text);
}

std::optional<WiFiBand> wifiBandFromJson(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return wifiBandFromLabel(value.toString());
}
