// SPDX-License-Identifier: MIT
// The monitor's channel traffic: the on-demand scan and the recommendation queries.
#include "wifi_monitor.h"

#include "channel_recommendations.h"

// Swaps in a new token, raises the scanning flag and starts the coroutine, which publishes its
// result on the monitor and lowers the flag when it ends uncancelled.
void WiFiMonitor::refreshChannelTraffic()
{
    const CancellationToken token = replaceTask(m_channelTrafficRefreshTask);
    // Before the task starts: a scan that answers at once also ends at once.
    setScanningChannelTraffic(true);
    scanChannelTrafficOnDemand(token);
}

void WiFiMonitor::setScanningChannelTraffic(bool isScanning)
{
    m_isScanningChannelTraffic = isScanning;
    Q_EMIT isScanningChannelTrafficChanged();
}

QCoro::Task<> WiFiMonitor::scanChannelTrafficOnDemand(CancellationToken token)
{
    // The local copy lives in the coroutine frame, so the callable outlasts the suspension below.
    const auto scanProvider = m_providers.scanChannelTrafficOnDemand;
    QCoro::Task<WiFiChannelTrafficScan> scanning = scanProvider();
    const WiFiChannelTrafficScan scan = co_await scanning;
    // A replaced scan must leave here: the task slot and scanning flag now belong to its
    // successor, and the code below would clear both.
    if (token.isCancelled())
        co_return;

    const QDateTime scannedAt = now();
    publishChannelTraffic(scan, scannedAt);
    m_lastChannelScanAt = scannedAt;
    if (m_currentNetworkIdentifier) {
        updateNetworkProfile(*m_currentNetworkIdentifier, [&](WiFiNetworkProfile &profile) {
            applyChannelRecommendations(profile, scannedAt, scan.channels);
        });
    }
    m_channelTrafficRefreshTask.reset();
    setScanningChannelTraffic(false);
}

// Each signal fires before the next field is set, so a slot on `channelTrafficChanged` still reads
// the previous error and scan time. A scan without an error clears the earlier message.
void WiFiMonitor::publishChannelTraffic(const WiFiChannelTrafficScan &scan, const QDateTime &scannedAt)
{
    m_channelTraffic = scan.channels;
    Q_EMIT channelTrafficChanged();
    m_channelTrafficErrorMessage = scan.errorMessage;
    Q_EMIT channelTrafficErrorMessageChanged();
    m_channelTrafficScannedAt = scannedAt;
    Q_EMIT channelTrafficScannedAtChanged();
}

QList<qint64> WiFiMonitor::recommendedChannels(WiFiBand band) const
{
    const QList<qint64> live = recommendChannels(m_channelTraffic, band);
    // The fallback is decided per band, so one band may answer live while another answers from the
    // profile.
    if (!live.isEmpty() || !m_currentNetworkIdentifier)
        return live;
    const auto profile = m_networkProfiles->constFind(profileKey(*m_currentNetworkIdentifier));
    return profile != m_networkProfiles->cend() ? profile->recommendedChannels.channels(band) : QList<qint64>();
}

std::optional<QDateTime> WiFiMonitor::savedRecommendationDate(WiFiBand band) const
{
    if (!m_currentNetworkIdentifier)
        return std::nullopt;
    const auto profile = m_networkProfiles->constFind(profileKey(*m_currentNetworkIdentifier));
    // `scannedAt` is shared by the profile's bands; with channels saved only for 5 GHz, asking
    // about 2.4 GHz must yield nothing.
    if (profile == m_networkProfiles->cend() || profile->recommendedChannels.channels(band).isEmpty())
        return std::nullopt;
    return profile->recommendedChannels.scannedAt;
}
