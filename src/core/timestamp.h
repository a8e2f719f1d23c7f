// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>

/**
 * Stored records keep their times as seconds since 2001-01-01 00:00:00 UTC,
 * not as Unix time; these helpers convert between that count and QDateTime.
 */
namespace Timestamp {

/** 2001-01-01 00:00:00 UTC, the zero of every stored time. */
[[nodiscard]] QDateTime referenceDate();

[[nodiscard]] double secondsSinceReferenceDate(const QDateTime &date);
/** An invalid QDateTime when `seconds` is not finite or absurdly far from 2001. */
[[nodiscard]] QDateTime fromSecondsSinceReferenceDate(double seconds);

/** A time far enough back that any elapsed-time test against it passes. */
[[nodiscard]] QDateTime distantPast();

/** Seconds from `earlier` to `later`, with millisecond precision. */
[[nodiscard]] double secondsBetween(const QDateTime &earlier, const QDateTime &later);

} // namespace Timestamp
