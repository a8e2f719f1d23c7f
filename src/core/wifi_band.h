// SPDX-License-Identifier: MIT
#pragma once

#include <QHashFunctions>
#include <QJsonValue>
#include <QString>

#include <array>
#include <optional>

/**
 * Radio bands, the one band type from the platform's readings to the views.
 * The raw values double as band labels and recommendation keys.
 */
enum class WiFiBand {
    TwoPointFourGHz,
    FiveGHz,
    SixGHz,
    WiFi,
    Unknown,
};

/** Every band in declaration order. */
inline constexpr std::array<WiFiBand, 5> allWiFiBands = {
    WiFiBand::TwoPointFourGHz, WiFiBand::FiveGHz, WiFiBand::SixGHz, WiFiBand::WiFi, WiFiBand::Unknown,
};

/** "2.4 GHz", "5 GHz", "6 GHz", "Wi-Fi" or "--". */
[[nodiscard]] QString rawValue(WiFiBand band);
/** The band whose raw value is exactly `text`; nothing for any other text. */
[[nodiscard]] std::optional<WiFiBand> wifiBandFromRawValue(QStringView text);

[[nodiscard]] QJsonValue toJson(WiFiBand band);
[[nodiscard]] std::optional<WiFiBand> wifiBandFromJson(const QJsonValue &value);

[[nodiscard]] inline size_t qHash(WiFiBand band, size_t seed = 0) noexcept
{
    return ::qHash(int(band), seed);
}
