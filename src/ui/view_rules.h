// SPDX-License-Identifier: MIT
#pragma once

#include "connection_status.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QQmlEngine>
#include <QString>

#include <optional>

/**
 * The small decisions of the panel's views, as plain functions over values
 * so that they can be checked without a window or an event loop.
 */
namespace ViewRules {

/**
 * Whether an address is worth copying: not blank once trimmed, and not the
 * "Unavailable" or "Fetching..." placeholder (compared exactly).
 */
[[nodiscard]] bool isCopyableAddress(const QString &address);

/** How the latency tile is tinted. */
enum class LatencyTint { Gray, Green, Orange, Red };

/**
 * Gray without a measurement; green below 20 ms, orange below 50 ms, red
 * from 50 ms. Decided on the unrounded value, so 19.6 ms is green although
 * it reads "20 ms".
 */
[[nodiscard]] LatencyTint latencyTint(std::optional<double> pingMS);

/** Space kept free above the highest and below the lowest sparkline point. */
inline constexpr double sparklineMarginPoints = 4;

/**
 * Where the samples of a sparkline of `size` land: spread evenly from the
 * leading to the trailing edge, each clamped into [lower, upper] and mapped
 * from the bottom margin (lower) to the top margin (upper).
 */
[[nodiscard]] QList<QPointF> sparklinePoints(const QList<double> &samples, QSizeF size, double lower, double upper);

/** Fewer than two points draw a tinted wash instead of a curve. */
[[nodiscard]] bool showsSparklinePlaceholder(qsizetype pointCount);

/**
 * How full the footer's refresh ring is at `now`: the time since the
 * sample over the polling interval, from 0 to 1; empty for an interval
 * that is not positive.
 */
[[nodiscard]] double refreshProgress(const QDateTime &now, const QDateTime &capturedAt, double pollingIntervalSeconds);

/**
 * Whether the header's link chips fit on one row: their natural widths plus
 * the spacing between them within the available width.
 */
[[nodiscard]] bool chipsFitOnOneRow(const QList<double> &chipWidths, double spacing, double availableWidth);

/**
 * How a panel move springs into place, as the two numbers Qt Quick's
 * SpringAnimation takes (each per 16-ms step).
 */
struct SpringMotion
{
    Q_GADGET
    QML_VALUE_TYPE(springMotion)
    Q_PROPERTY(double spring MEMBER spring)
    Q_PROPERTY(double damping MEMBER damping)

public:
    double spring = 0;
    double damping = 0;
};

/**
 * The motion of a move that swings once in `periodSeconds` (left to swing
 * freely) and passes its target by `bounce`: 0 arrives without passing it,
 * larger values swing past and back. Nothing moves without a period.
 */
[[nodiscard]] SpringMotion springMotion(double periodSeconds, double bounce);

/** The word beside the quality score: "Excellent", "Healthy", "Watch it", "Unstable" or "Offline". */
[[nodiscard]] QString statusWord(ConnectionStatus status);

} // namespace ViewRules
