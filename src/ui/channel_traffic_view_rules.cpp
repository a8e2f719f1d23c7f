// SPDX-License-Identifier: MIT
#include "channel_traffic_view_rules.h"

#include "string_table.h"
#include "value_format.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace ChannelTrafficView {

// Works out the chart's bars, geometry, colours and wording from plain values, without state. The
// fixed channel list decides how many bars there are, and that count decides between the compact
// and the normal layout. The busiest bar sets the scale against which heights and hues are
// measured. Texts come from the string table.
QList<qint64> displayChannels(WiFiBand band)
{
    switch (band) {
    case WiFiBand::TwoPointFourGHz:
        return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    case WiFiBand::FiveGHz:
        return {36, 40, 44, 48, 52, 56, 60, 64, 100, 104, 108, 112, 116,
                120, 124, 128, 132, 136, 140, 144, 149, 153, 157, 161, 165};
    case WiFiBand::SixGHz:
    case WiFiBand::WiFi:
    case WiFiBand::Unknown:
        break;
    }
    return {};
}

QList<WiFiChannelTraffic> barRows(WiFiBand band, const QList<WiFiChannelTraffic> &rows)
{
    QHash<qint64, WiFiChannelTraffic> scanned;
    for (const WiFiChannelTraffic &row : rows) {
        // Filtering by band first matters because the hash is keyed by channel number alone. If a
        // channel occurs twice, the later row wins.
        if (row.band == band)
            scanned.insert(row.channel, row);
    }
    QList<WiFiChannelTraffic> bars;
    for (const qint64 channel : displayChannels(band))
        bars.append(scanned.value(channel, WiFiChannelTraffic{band, channel, 0, 0, 0}));
    return bars;
}

bool isCompact(qsizetype barCount)
{
    return barCount > compactBarCountAbove;
}

qint64 chartScale(const QList<WiFiChannelTraffic> &bars)
{
    qint64 busiest = 0;
    for (const WiFiChannelTraffic &bar : bars)
        busiest = std::max(busiest, bar.networkCount);
    return busiest > 0 ? busiest : 1;
}

double barSpacing(bool isCompact)
{
    return isCompact ? 3 : 6;
}

double labelRowHeight(bool isCompact)
{
    return isCompact ? 16 : 14;
}

double barWidth(double areaWidth, qsizetype barCount)
{
    // At least one bar is assumed, so an empty chart does not divide by zero.
    const auto count = std::max<qsizetype>(barCount, 1);
    const double spacing = barSpacing(isCompact(barCount));
    // For 11 bars in 330 points, 10 gaps of 6 leave 270, so each bar is about 24.5 wide. In a very
    // narrow area the minimum wins and the bars together exceed the area.
    return std::max((areaWidth - spacing * double(count - 1)) / double(count), minimumBarWidth);
}

double barHeight(qint64 networkCount, qint64 scale, double areaHeight)
{
    const double ratio = double(networkCount) / double(std::max<qint64>(scale, 1));
    // With the default area of 130, the busiest bar is 128 high and one at half the scale 64. One
    // network against a scale of 20 would give 6.4 and is raised to 8.
    return std::max(ratio * (areaHeight - 2), minimumBarHeight);
}

double barHue(qint64 networkCount, qint64 scale)
{
    const double ratio = double(networkCount) / double(std::max<qint64>(scale, 1));
    // Also holds the hue at the orange end when a count exceeds the scale.
    if (ratio >= 1)
        return 0.12;
    // Falls evenly with the load: a ratio of 0.5 gives 0.38 - 0.13 = 0.25.
    return 0.38 - 0.26 * std::max(ratio, 0.0);
}

BarColors barColors(double hue)
{
    // The bottom is a little further towards red than the top, but not below 0.04: a top hue of
    // 0.12 gives 0.07.
    return {QColor::fromHsvF(float(hue), 0.7f, 0.96f), QColor::fromHsvF(float(std::max(hue - 0.05, 0.04)), 0.82f, 0.96f)};
}

int labelFontSize(double barWidth, int digitCount, bool isCompact)
{
    // Counts a digit as 0.68 of the font size and leaves 2 points free. A 24.5-point bar with two
    // digits gives 22.5 / 1.36, floored to 16, which the clamp lowers to 10.
    const double fitting = std::floor((barWidth - 2) / (std::max(digitCount, 1) * 0.68));
    return int(std::clamp(fitting, 6.0, isCompact ? 8.0 : 10.0));
}

QString recommendationText(const QList<qint64> &channels)
{
    if (channels.isEmpty())
        return Strings::text(Strings::channelTrafficNoRecommendation);
    QStringList numbers;
    for (const qint64 channel : channels)
        numbers.append(QString::number(channel));
    return numbers.join(Strings::text(Strings::channelTrafficRecommendationSeparator));
}

QString bandName(WiFiBand band)
{
    switch (band) {
    case WiFiBand::TwoPointFourGHz:
        return Strings::text(Strings::wifiBand24);
    case WiFiBand::FiveGHz:
        return Strings::text(Strings::wifiBand5);
    case WiFiBand::SixGHz:
        return Strings::text(Strings::wifiBand6);
    case WiFiBand::WiFi:
        return Strings::text(Strings::wifiBandGeneric);
    case WiFiBand::Unknown:
        break;
    }
    return Strings::text(Strings::wifiBandUnknown);
}

QString savedRecommendationNote(const QDateTime &scannedAt)
{
    return Strings::text(Strings::channelTrafficProfileScope) + u' '
        + Strings::format(Strings::channelTrafficLastScan, {ValueFormat::shortTime(scannedAt)});
}

QString barDetail(const WiFiChannelTraffic &bar)
{
    if (bar.networkCount <= 0)
        return Strings::format(Strings::channelTrafficBarEmpty, {bar.channel});
    // One network's average is its signal; the English of one names it once.
    return Strings::plural(Strings::channelTrafficBarNetworks, int(bar.networkCount),
                           {bar.channel, ValueFormat::dBm(bar.strongestRSSI), ValueFormat::dBm(bar.averageRSSI)});
}

} // namespace ChannelTrafficView
