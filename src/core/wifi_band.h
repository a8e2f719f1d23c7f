// SPDX-License-Identifier: MIT
#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

/**
 * Radio bands, the one band type from the platform's readings to the views.
 * The namespace only gives the enumeration its meta-object, so that the
 * views can name the cases; everyone else writes `WiFiBand`.
 */
namespace WiFiBands {
Q_NAMESPACE

enum class WiFiBand {
    TwoPointFourGHz,
    FiveGHz,
    SixGHz,
    WiFi,
    Unknown,
};
Q_ENUM_NS(WiFiBand)

// Beside the enumeration, so that calls find them wherever the band is used.

/** "2.4 GHz", "5 GHz", "6 GHz", "Wi-Fi" or "--": the band label, also the key of saved recommendations. */
[[nodiscard]] QString label(WiFiBand band);
[[nodiscard]] QJsonValue toJson(WiFiBand band);

[[nodiscard]] inline size_t qHash(WiFiBand band, size_t seed = 0) noexcept
{
    return ::qHash(int(band), seed);
}

} // namespace WiFiBands

using WiFiBands::WiFiBand;

/** Every band in declaration order. */
inline constexpr std::array<WiFiBand, 5> allWiFiBands = {
    WiFiBand::TwoPointFourGHz, WiFiBand::FiveGHz, WiFiBand::SixGHz, WiFiBand::WiFi, WiFiBand::Unknown,
};

/** The band whose label is exactly `text`; nothing for any other text. */
[[nodiscard]] std::optional<WiFiBand> wifiBandFromLabel(QStringView text);
[[nodiscard]] std::optional<WiFiBand> wifiBandFromJson(const QJsonValue &value);
