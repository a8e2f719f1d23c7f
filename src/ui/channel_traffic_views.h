// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_band.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

/**
 * What the Channel Traffic tab asks of C++ beside its chart
 * (ChannelChartModel) and its recommendation (ChannelRecommendationView).
 * Stateless; the rules are in ChannelTrafficView.
 */
class ChannelTrafficViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** The band's name for people, from the string table. */
    Q_INVOKABLE QString bandName(WiFiBands::WiFiBand band) const;
};
