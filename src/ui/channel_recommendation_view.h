// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_band.h"
#include "wifi_monitor.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

/**
 * The Channel Traffic tab's recommendation for one band: the card's text
 * ("6 or 11") and the note on a recommendation saved for the current
 * network. Both follow the monitor's scans and profiles by themselves and
 * tell their readers only when a text changes.
 */
class ChannelRecommendationView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(WiFiMonitor *monitor READ monitor WRITE setMonitor NOTIFY monitorChanged)
    Q_PROPERTY(WiFiBands::WiFiBand band READ band WRITE setBand NOTIFY bandChanged)
    /** "6 or 11" from the live scan or the saved recommendation, or "No recommendation available". */
    Q_PROPERTY(QString recommendationText READ recommendationText NOTIFY textsChanged)
    /** The scope and scan time of the current network's saved recommendation; empty when none is saved. */
    Q_PROPERTY(QString savedRecommendationNote READ savedRecommendationNote NOTIFY textsChanged)

public:
    using QObject::QObject;

    [[nodiscard]] WiFiMonitor *monitor() const { return m_monitor; }
    void setMonitor(WiFiMonitor *monitor);
    [[nodiscard]] WiFiBand band() const { return m_band; }
    void setBand(WiFiBand band);
    [[nodiscard]] const QString &recommendationText() const { return m_recommendationText; }
    [[nodiscard]] const QString &savedRecommendationNote() const { return m_savedRecommendationNote; }

Q_SIGNALS:
    void monitorChanged();
    void bandChanged();
    void textsChanged();

private:
    /** Works both texts out again; tells only when one changed. */
    void refreshTexts();

    QPointer<WiFiMonitor> m_monitor;
    WiFiBand m_band = WiFiBand::TwoPointFourGHz;
    QString m_recommendationText;
    QString m_savedRecommendationNote;
};
