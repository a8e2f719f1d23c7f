// SPDX-License-Identifier: MIT
#include "timestamp.h"

#include <cmath>

namespace Timestamp {

namespace {
// Milliseconds between the Unix epoch and 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceDateMSecsSinceEpoch = 978307200000;
} // namespace

QDateTime referenceDate()
{
    return QDateTime::fromMSecsSinceEpoch(referenceDateMSecsSinceEpoch, Qt::UTC);
}

double secondsSinceReferenceDate(const QDateTime &date)
{
    return double(date.toMSecsSinceEpoch() - referenceDateMSecsSinceEpoch) / 1000.0;
}

QDateTime fromSecondsSinceReferenceDate(double seconds)
{
    // About ±300,000 years; beyond that a stored time is garbage, not a date.
    if (!std::isfinite(seconds) || std::abs(seconds) > 1e13)
        return {};
    const auto msecs = qint64(std::llround(seconds * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(referenceDateMSecsSinceEpoch + msecs, Qt::UTC);
}

QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

double secondsBetween(const QDateTime &earlier, const QDateTime &later)
{
    return double(later.toMSecsSinceEpoch() - earlier.toMSecsSinceEpoch()) / 1000.0;
}

} // namespace Timestamp
