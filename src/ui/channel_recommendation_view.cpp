// SPDX-License-Identifier: MIT
#include "channel_recommendation_view.h"

#include "channel_traffic_view_rules.h"

// Keeps two display texts in step with a monitor and a band. Each setter ignores an unchanged
// value, otherwise stores and announces it, then calls refreshTexts, which the monitor's two
// connected signals call as well. refreshTexts asks the monitor for its current answers and
// compares the results with the stored texts.
void ChannelRecommendationView::setMonitor(WiFiMonitor *monitor)
{
    if (m_monitor == monitor)
        return;
    // Without this, the previous monitor would go on triggering refreshes here.
    if (m_monitor)
        m_monitor->disconnect(this);
    m_monitor = monitor;
    if (m_monitor) {
        // The live scan, and the current network's saved recommendation (a profile, or another network).
        connect(m_monitor, &WiFiMonitor::channelTrafficChanged, this, &ChannelRecommendationView::refreshTexts);
        connect(m_monitor, &WiFiMonitor::networkProfilesChanged, this, &ChannelRecommendationView::refreshTexts);
    }
    Q_EMIT monitorChanged();
    refreshTexts();
}

void ChannelRecommendationView::setBand(WiFiBand band)
{
    if (m_band == band)
        return;
    m_band = band;
    Q_EMIT bandChanged();
    refreshTexts();
}

void ChannelRecommendationView::refreshTexts()
{
    // A null monitor gives an empty list, hence the text for no recommendation.
    const QString recommendation
        = ChannelTrafficView::recommendationText(m_monitor ? m_monitor->recommendedChannels(m_band) : QList<qint64>());
    const std::optional<QDateTime> savedAt = m_monitor ? m_monitor->savedRecommendationDate(m_band) : std::nullopt;
    const QString note = savedAt ? ChannelTrafficView::savedRecommendationNote(*savedAt) : QString();
    // A profile changes with every sample; the texts seldom do.
    if (recommendation == m_recommendationText && note == m_savedRecommendationNote)
        return;
    // Both are stored before the signal, so a reader never sees a mixed pair.
    m_recommendationText = recommendation;
    m_savedRecommendationNote = note;
    Q_EMIT textsChanged();
}
