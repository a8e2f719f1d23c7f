// SPDX-License-Identifier: MIT
#pragma once

#include "channel_traffic.h"
#include "wifi_band.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

/**
 * The Channel Traffic tab's decisions as plain functions over values: which
 * channels get a bar, how tall and which colour each bar is, how the chart
 * lays out and what the cards say. The tab only draws what these return.
 */
namespace ChannelTrafficView {

/** The chart's fixed geometry, in points. */
inline constexpr double barAreaHeight = 130;
inline constexpr double minimumBarHeight = 8;
inline constexpr double minimumBarWidth = 3;
/** More bars than this make the chart compact (the 5 GHz list). */
inline constexpr qsizetype compactBarCountAbove = 14;

/** The channels that get a bar, in order: 1 to 11 for 2.4 GHz, the 25 of 5 GHz; none for other bands. */
[[nodiscard]] QList<qint64> displayChannels(WiFiBand band);

/**
 * One row per displayed channel of `band`, in display order: the scan's row
 * for that channel, else an empty row (no networks, 0 dBm). Rows of other
 * bands and of channels without a bar (2.4 GHz 12 to 14) are left out.
 */
[[nodiscard]] QList<WiFiChannelTraffic> barRows(WiFiBand band, const QList<WiFiChannelTraffic> &rows);

[[nodiscard]] bool isCompact(qsizetype barCount);
/** The busiest bar's network count; 1 when every bar is empty, so heights stay defined. */
[[nodiscard]] qint64 chartScale(const QList<WiFiChannelTraffic> &bars);
[[nodiscard]] double barSpacing(bool isCompact);
[[nodiscard]] double labelRowHeight(bool isCompact);
/** Equal widths filling `areaWidth` with the spacing between them; never below 3 points. */
[[nodiscard]] double barWidth(double areaWidth, qsizetype barCount);
/** Relative to the busiest channel; an empty channel keeps an 8-point stub. */
[[nodiscard]] double barHeight(qint64 networkCount, qint64 scale, double areaHeight = barAreaHeight);

/** From green (0.38) for an idle channel to orange (0.12) for the busiest. */
[[nodiscard]] double barHue(qint64 networkCount, qint64 scale);

/** The two ends of a bar's vertical gradient, before the paused look and the fill opacities. */
struct BarColors
{
    QColor top;
    QColor bottom;
};
[[nodiscard]] BarColors barColors(double hue);

/**
 * The channel number's font size: as large as the digits fit across the
 * bar, held between 6 and 8 points on a compact chart, 6 and 10 otherwise.
 */
[[nodiscard]] int labelFontSize(double barWidth, int digitCount, bool isCompact);

/** "6 or 11", or "No recommendation available" for none. */
[[nodiscard]] QString recommendationText(const QList<qint64> &channels);

/** The band's name for people: "2.4 GHz", "5 GHz", ... from the string table. */
[[nodiscard]] QString bandName(WiFiBand band);

/**
 * The note under the cards while the current network has a saved
 * recommendation for the band: its scope and when it was scanned.
 */
[[nodiscard]] QString savedRecommendationNote(const QDateTime &scannedAt);

/** What a bar tells on hover or focus: its channel, networks and, when there are any, their signals. */
[[nodiscard]] QString barDetail(const WiFiChannelTraffic &bar);

} // namespace ChannelTrafficView
