// SPDX-License-Identifier: MIT
// The monitor's memory per network: which network a sample belongs to, and
// that network's history and recommendations.
#include "wifi_monitor.h"

void WiFiMonitor::handleNetworkChange(const std::optional<WiFiNetworkIdentifier> &identifier)
{
    m_currentNetworkIdentifier = identifier;
    Q_EMIT networkProfilesChanged();
    if (!identifier) {
        setHistory(m_transientHistory);
        return;
    }
    const auto profile = m_networkProfiles->constFind(profileKey(*identifier));
    setHistory(profile != m_networkProfiles->cend() ? profile->metricHistory : MetricHistory());
}

void WiFiMonitor::updateNetworkProfile(const WiFiNetworkIdentifier &identifier,
                                       const std::function<void(WiFiNetworkProfile &)> &mutate)
{
    const QString key = profileKey(identifier);
    auto profile = m_networkProfiles->find(key);
    if (profile == m_networkProfiles->end())
        profile = m_networkProfiles->insert(key, WiFiNetworkProfile{.identifier = identifier});
    // The stored name follows the latest sample seen through this access point.
    profile->identifier = identifier;
    mutate(*profile);
    saveNetworkProfiles();
    Q_EMIT networkProfilesChanged();
}

void WiFiMonitor::saveNetworkProfiles()
{
    // Encoding a map of many networks at every sample would cost more than the
    // whole refresh; the store asks for the bytes when they are due, and the
    // map it sees then is the one this save stands for.
    m_preferencesStore->setData(QString::fromLatin1(PreferenceKey::networkProfiles),
                                [profiles = m_networkProfiles] { return encodeNetworkProfiles(*profiles); });
}
