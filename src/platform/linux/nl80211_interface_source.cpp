// SPDX-License-Identifier: MIT
#include "nl80211_interface_source.h"

#include "link_power.h"
#include "nl80211_interface.h"
#include "nl80211_socket.h"
#include "nl80211_station.h"
#include "nl80211_survey.h"

Nl80211InterfaceSource::Nl80211InterfaceSource() = default;
Nl80211InterfaceSource::~Nl80211InterfaceSource() = default;

std::optional<WiFiInterfaceReading> Nl80211InterfaceSource::read()
{
    const auto interface = findWiFiInterface(m_socket);
    if (!interface)
        return std::nullopt;

    WiFiInterfaceReading reading;
    reading.interfaceName = interface->name;
    if (interface->name != m_switchesInterfaceName || interface->wiphyIndex != m_switchesWiphyIndex) {
        m_switchesInterfaceName = interface->name;
        m_switchesWiphyIndex = interface->wiphyIndex;
        m_rfkillSwitches = rfkillSwitches(interface->name);
    }
    reading.powerOn = isInterfaceUp(interface->name).value_or(false) && !isAnySwitchBlocking(m_rfkillSwitches);
    if (!reading.powerOn)
        return reading;

    QList<Nl80211Station> stations;
    m_socket->dumpForInterface(NL80211_CMD_GET_STATION, interface->interfaceIndex,
                               [&stations](const Netlink::Nl80211Attributes &attributes) {
                                   if (auto station = parseStation(attributes))
                                       stations.append(std::move(*station));
                               });
    const auto station = accessPoint(stations);

    if (interface->frequencyMHz)
        reading.wlanChannel = channelForFrequency(*interface->frequencyMHz);
    if (interface->ssid)
        reading.ssid = QString::fromUtf8(*interface->ssid);
    if (station) {
        reading.bssid = station->macAddress;
        reading.rssiValue = station->signalDBm.value_or(0);
        if (station->transmitRate)
            reading.transmitRateMbps = station->transmitRate->megabitsPerSecond().value_or(0);
        const WiFiBand band = bandOfChannel(reading.wlanChannel);
        reading.activePHYMode = int(phyModeOfLink(station->transmitRate, station->receiveRate, band));
    }

    if (interface->frequencyMHz) {
        QList<Nl80211SurveyEntry> survey;
        m_socket->dumpForInterface(NL80211_CMD_GET_SURVEY, interface->interfaceIndex,
                                   [&survey](const Netlink::Nl80211Attributes &attributes) {
                                       if (auto entry = parseSurveyEntry(attributes))
                                           survey.append(*entry);
                                   });
        reading.noiseMeasurement = noiseOnFrequency(survey, *interface->frequencyMHz);
    }
    return reading;
}
