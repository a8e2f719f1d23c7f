// SPDX-License-Identifier: MIT
#include "view_rules.h"

#include "string_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace ViewRules {

bool isCopyableAddress(const QString &address)
{
    const QString trimmed = address.trimmed();
    return !trimmed.isEmpty() && trimmed != Strings::text(Strings::wifiUnavailable)
        && trimmed != Strings::text(Strings::ipAddressesFetching);
}

LatencyTint latencyTint(std::optional<double> pingMS)
{
    if (!pingMS || std::isnan(*pingMS))
        return LatencyTint::Gray;
    if (*pingMS < 20)
        return LatencyTint::Green;
    if (*pingMS < 50)
        return LatencyTint::Orange;
    return LatencyTint::Red;
}

QList<QPointF> sparklinePoints(const QList<double> &samples, QSizeF size, double lower, double upper)
{
    QList<QPointF> points;
    if (samples.isEmpty())
        return points;
    points.reserve(samples.size());
    const double step = size.width() / double(std::max<qsizetype>(samples.size(), 2) - 1);
    const double drawableHeight = std::max(size.height() - 2 * sparklineMarginPoints, 1.0);
    const double span = std::max(upper - lower, 1.0);
    for (qsizetype i = 0; i < samples.size(); ++i) {
        // std::clamp needs lower <= upper; a reversed range pins every sample to `lower`.
        const double clamped = std::min(std::max(samples.at(i), lower), std::max(lower, upper));
        const double fraction = (clamped - lower) / span;
        points.append({step * double(i), drawableHeight - drawableHeight * fraction + sparklineMarginPoints});
    }
    return points;
}

bool showsSparklinePlaceholder(qsizetype pointCount)
{
    return pointCount < 2;
}

double refreshProgress(const QDateTime &now, const QDateTime &capturedAt, double pollingIntervalSeconds)
{
    if (!(pollingIntervalSeconds > 0) || !now.isValid() || !capturedAt.isValid())
        return 0;
    const double elapsedSeconds = std::max<qint64>(0, capturedAt.msecsTo(now)) / 1000.0;
    return std::min(elapsedSeconds / pollingIntervalSeconds, 1.0);
}

bool chipsFitOnOneRow(const QList<double> &chipWidths, double spacing, double availableWidth)
{
    double total = 0;
    for (double width : chipWidths)
        total += width;
    if (chipWidths.size() > 1)
        total += spacing * double(chipWidths.size() - 1);
    return total <= availableWidth;
}

SpringMotion springMotion(double periodSeconds, double bounce)
{
    // SpringAnimation advances in 16 ms steps: v += spring * offset - damping * v.
    // Matching x'' = -w^2 x - 2 z w x' over one step gives spring = w^2 h and
    // damping = 2 z w h, with w = 2 pi / period and the damping ratio z = 1 - bounce.
    constexpr double stepSeconds = 0.016;
    if (!(periodSeconds > 0))
        return {};
    const double angularFrequency = 2 * std::numbers::pi / periodSeconds;
    const double dampingRatio = 1 - bounce;
    return {
        .spring = angularFrequency * angularFrequency * stepSeconds,
        .damping = std::min(2 * dampingRatio * angularFrequency * stepSeconds, 1.0),
    };
}

QString statusWord(ConnectionStatus status)
{
    // In the order of the cases, Excellent to Offline.
    static constexpr std::array words = {Strings::statusExcellent, Strings::statusGood, Strings::statusFair,
                                         Strings::statusPoor, Strings::statusOffline};
    const auto index = std::size_t(status);
    return Strings::text(index < words.size() ? words[index] : Strings::statusOffline);
}

} // namespace ViewRules
