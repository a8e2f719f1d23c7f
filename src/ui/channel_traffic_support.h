// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

/**
 * What the Channel Traffic tab asks of C++: the chart of one band laid out
 * from the monitor's rows, and the cards' texts. Stateless; the rules are
 * in ChannelTrafficView.
 */
class ChannelTrafficSupport : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ChannelTraffic)
    QML_SINGLETON

public:
    explicit ChannelTrafficSupport(QObject *parent = nullptr);

    /**
     * The bar chart of the band `bandLabel` ("2.4 GHz") over the monitor's
     * rows, for a bar area `areaWidth` wide: {isCompact, spacing, barWidth,
     * areaHeight, labelRowHeight, isEmpty, bars: [{channel, networkCount,
     * strongestRSSI, averageRSSI, height, topColor, bottomColor, hue,
     * labelFontSize, detail}]}.
     */
    Q_INVOKABLE QVariantMap chart(const QString &bandLabel, const QVariantList &rows, double areaWidth) const;
    /** "6 or 11", or "No recommendation available". */
    Q_INVOKABLE QString recommendationText(const QVariantList &channels) const;
    /** The band's name for people, from the string table. */
    Q_INVOKABLE QString bandName(const QString &bandLabel) const;
};
