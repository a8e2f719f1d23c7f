// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

/** How readings become text: numbers and times in the user's locale, units from the string table. */
namespace ValueFormat {

/** "5s", "30s", "2.5s" ("2,5s" under a decimal comma): whole values without fraction digits. */
[[nodiscard]] QString secondsLabel(double seconds, const QLocale &locale = QLocale());
/** "866 Mbps": the integer link rate in plain digits. */
[[nodiscard]] QString linkRate(qint64 mbps);
/** "12.3 Mbps": one fraction digit in the locale's separators. */
[[nodiscard]] QString mbps(double mbps, const QLocale &locale = QLocale());
[[nodiscard]] QString decibels(qint64 db);
[[nodiscard]] QString dBm(qint64 dbm);
/** "13 ms" (halves away from zero), or "Unavailable" without a measurement. */
[[nodiscard]] QString latency(std::optional<double> pingMS);
/** The time of day only, in the locale's short style ("3:41 PM", "15:41"). */
[[nodiscard]] QString shortTime(const QDateTime &date, const QLocale &locale = QLocale());
/** "82%". */
[[nodiscard]] QString qualityScore(qint64 score);

} // namespace ValueFormat
