// SPDX-License-Identifier: MIT
#include "channel_recommendations.h"

#include <QHash>

#include <algorithm>

QList<qint64> recommendationCandidates(WiFiBand band)
{
    switch (band) {
    case WiFiBand::TwoPointFourGHz:
        return {1, 6, 11};
    case WiFiBand::FiveGHz:
        return {36, 40, 44, 48, 149, 153, 157, 161};
    case WiFiBand::SixGHz:
    case WiFiBand::WiFi:
    case WiFiBand::Unknown:
        break;
    }
    return {};
}

QList<qint64> recommendChannels(const QList<WiFiChannelTraffic> &rows, WiFiBand band)
{
    const QList<qint64> candidates = recommendationCandidates(band);
    if (candidates.isEmpty())
        return {};

    QHash<qint64, qint64> loadByChannel;
    for (const WiFiChannelTraffic &row : rows) {
        if (row.band == band)
            loadByChannel.insert(row.channel, row.networkCount);
    }

    struct Load
    {
        qint64 channel;
        qint64 networks;
    };
    QList<Load> loads;
    for (qint64 channel : candidates)
        loads.append({channel, loadByChannel.value(channel, 0)});
    std::sort(loads.begin(), loads.end(), [](const Load &a, const Load &b) {
        return a.networks != b.networks ? a.networks < b.networks : a.channel < b.channel;
    });

    QList<qint64> recommended;
    for (const Load &load : loads) {
        if (load.networks != loads.front().networks || recommended.size() == 2)
            break;
        recommended.append(load.channel);
    }
    return recommended;
}

void applyChannelRecommendations(WiFiNetworkProfile &profile, const QDateTime &scannedAt,
                                 const QList<WiFiChannelTraffic> &rows)
{
    profile.lastSeenAt = scannedAt;
    profile.recommendedChannels.scannedAt = scannedAt;
    for (WiFiBand band : {WiFiBand::TwoPointFourGHz, WiFiBand::FiveGHz})
        profile.recommendedChannels.channelsByBand.insert(label(band), recommendChannels(rows, band));
}
