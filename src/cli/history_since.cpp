// SPDX-License-Identifier: MIT
#include "history_since.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Turns a span such as "90m" or an ISO date, with or without a time, into a moment, trying the
// forms in that order and returning nothing when none fits.
std::optional<QDateTime> historySince(const QString &text, const QDateTime &now)
{
    static const QRegularExpression span(u"^\\s*(\\d{1,6})\\s*([mhd])\\s*$"_s);
    if (const auto match = span.match(text); match.hasMatch()) {
        const qint64 count = match.captured(1).toLongLong();
        const QChar unit = match.captured(2).at(0);
        // "2h" gives 2 * 3600 = 7200 seconds before `now`.
        const qint64 seconds = unit == u'm' ? 60 : unit == u'h' ? 3600 : 86400;
        return now.addSecs(-count * seconds);
    }
    QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        time = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!time.isValid()) {
        const QDate date = QDate::fromString(text.trimmed(), Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        // A date alone means the start of that day in local time, converted to UTC below.
        time = date.startOfDay();
    }
    return time.toUTC();
}
