// SPDX-License-Identifier: MIT
#include "value_format.h"

#include "string_table.h"

#include <cmath>

namespace ValueFormat {

// Turns numeric readings and times into display text by formatting the number first and then
// placing it in a unit pattern from the string table, except for the time of day and the
// percentage, which need no pattern.
QString secondsLabel(double seconds, const QLocale &locale)
{
    // 30.0 equals its truncation and becomes "30"; 2.5 does not and goes through the locale with
    // one digit.
    const QString number = std::trunc(seconds) == seconds
        ? QString::number(qint64(seconds))
        : locale.toString(seconds, 'f', 1);
    return Strings::format(Strings::unitSeconds, {number});
}

QString linkRate(qint64 mbps)
{
    return Strings::format(Strings::unitMbps, {QString::number(mbps)});
}

QString mbps(double mbps, const QLocale &locale)
{
    return Strings::format(Strings::unitMbps, {locale.toString(mbps, 'f', 1)});
}

QString decibels(qint64 db)
{
    return Strings::format(Strings::unitDb, {db});
}

QString dBm(qint64 dbm)
{
    return Strings::format(Strings::unitDbm, {dbm});
}

QString latency(std::optional<double> pingMS)
{
    if (!pingMS || !std::isfinite(*pingMS))
        return Strings::text(Strings::wifiUnavailable);
    // Rounding comes before the cast, which alone would cut 12.7 down to 12.
    return Strings::format(Strings::unitMs, {qint64(std::round(*pingMS))});
}

QString shortTime(const QDateTime &date, const QLocale &locale)
{
    return locale.toString(date.toLocalTime().time(), QLocale::ShortFormat);
}

QString qualityScore(qint64 score)
{
    return QString::number(score) + u'%';
}

} // namespace ValueFormat
