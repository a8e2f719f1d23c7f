// SPDX-License-Identifier: MIT
#include "channel_traffic_support.h"

#include "channel_traffic_view_rules.h"

using namespace Qt::StringLiterals;

// Turns values from QML into typed ones, lets the ChannelTrafficView rules work on them and packs
// the results for QML. A chart call goes through the rules in order: rows become bars, the bars
// give the scale and the width, and these give each bar's height, colours and label size. No state
// is kept between calls.
ChannelTrafficSupport::ChannelTrafficSupport(QObject *parent)
    : QObject(parent)
{
}

QVariantMap ChannelTrafficSupport::chart(const QString &bandLabel, const QVariantList &rows, double areaWidth) const
{
    using namespace ChannelTrafficView;
    QList<WiFiChannelTraffic> scanRows;
    scanRows.reserve(rows.size());
    for (const QVariant &row : rows)
        scanRows.append(row.value<WiFiChannelTraffic>());

    // An unreadable label becomes Unknown, which has no display channels, so the chart comes back
    // without bars and with isEmpty true.
    const QList<WiFiChannelTraffic> bars = barRows(wifiBandFromRawValue(bandLabel).value_or(WiFiBand::Unknown), scanRows);
    const bool compact = isCompact(bars.size());
    // Computed over the whole set before the loop, since each bar's height and hue are relative to
    // it.
    const qint64 scale = chartScale(bars);
    const double width = barWidth(areaWidth, bars.size());
    bool isEmpty = true;
    QVariantList barValues;
    barValues.reserve(bars.size());
    for (const WiFiChannelTraffic &bar : bars) {
        // Stays true only while no bar so far has a network; one busy channel settles it.
        isEmpty = isEmpty && bar.networkCount == 0;
        const double hue = barHue(bar.networkCount, scale);
        const BarColors colors = barColors(hue);
        barValues.append(QVariantMap{
            {u"channel"_s, bar.channel},
            {u"networkCount"_s, bar.networkCount},
            {u"strongestRSSI"_s, bar.strongestRSSI},
            {u"averageRSSI"_s, bar.averageRSSI},
            {u"height"_s, barHeight(bar.networkCount, scale)},
            {u"hue"_s, hue},
            {u"topColor"_s, colors.top},
            {u"bottomColor"_s, colors.bottom},
            {u"labelFontSize"_s, labelFontSize(width, int(QString::number(bar.channel).size()), compact)},
            {u"detail"_s, barDetail(bar)},
        });
    }
    return {
        {u"isCompact"_s, compact},
        {u"spacing"_s, barSpacing(compact)},
        {u"barWidth"_s, width},
        {u"areaHeight"_s, barAreaHeight},
        {u"labelRowHeight"_s, labelRowHeight(compact)},
        {u"isEmpty"_s, isEmpty},
        {u"bars"_s, barValues},
    };
}

QString ChannelTrafficSupport::recommendationText(const QVariantList &channels) const
{
    QList<qint64> numbers;
    // The order of the channels is kept in the text; a value that does not convert to a number
    // becomes 0.
    for (const QVariant &channel : channels)
        numbers.append(channel.toLongLong());
    return ChannelTrafficView::recommendationText(numbers);
}

QString ChannelTrafficSupport::bandName(const QString &bandLabel) const
{
    return ChannelTrafficView::bandName(wifiBandFromRawValue(bandLabel).value_or(WiFiBand::Unknown));
}
