// SPDX-License-Identifier: MIT
#include "nl80211_interface_source.h"

#include "link_power.h"
#include "nl80211_interface.h"
#include "nl80211_socket.h"
#include "nl80211_station.h"
#include "nl80211_survey.h"

#include <algorithm>

// Turns nl80211 listings and dumps into adapter states and link readings. adapters() lists the
// managed interfaces anew, while read() searches the stored list by name and lists again only when
// the name is not in it or no socket is open. Both go through isPoweredOn(), which keeps the
// rfkill switches found for an interface name in a map that adapters() trims. In a reading,
// frequency and SSID come from the stored listing but signal, rates and noise from new dumps, so
// regular calls to adapters() keep the two in step.
Nl80211InterfaceSource::Nl80211InterfaceSource() = default;
// Defined here because unique_ptr needs the complete Nl80211Socket to delete it, and the header
// only declares that class.
Nl80211InterfaceSource::~Nl80211InterfaceSource() = default;

QList<WiFiAdapterState> Nl80211InterfaceSource::adapters()
{
    m_interfaces = listManagedInterfaces(m_socket);
    QList<WiFiAdapterState> adapters;
    QHash<QString, RadioSwitches> switchesInUse;
    for (const Nl80211Interface &interface : std::as_const(m_interfaces)) {
        const bool isOn = isPoweredOn(interface);
        // The kernel names the network only while the interface is associated.
        adapters.append(WiFiAdapterState{interface.name, isOn, isOn && interface.ssid.has_value()});
        // isPoweredOn() above has already stored an entry for this name, so value() finds it and
        // does not fall back to an empty one.
        switchesInUse.insert(interface.name, m_rfkillSwitches.value(interface.name));
    }
    m_rfkillSwitches = std::move(switchesInUse); // forget unplugged adapters
    return adapters;
}

bool Nl80211InterfaceSource::isPoweredOn(const Nl80211Interface &interface)
{
    auto switches = m_rfkillSwitches.find(interface.name);
    // Cached switches count only while the name stays on the same radio. If an interface moves
    // from wiphy 0 to wiphy 1, the comparison fails and insert() overwrites the old entry.
    if (switches == m_rfkillSwitches.end() || switches->wiphyIndex != interface.wiphyIndex)
        switches = m_rfkillSwitches.insert(interface.name, {interface.wiphyIndex, rfkillSwitches(interface.name)});
    // Only the switch paths are cached; whether one blocks is asked again for an interface that is
    // up. An unknown up state counts as off.
    return isInterfaceUp(interface.name).value_or(false) && !isAnySwitchBlocking(switches->paths);
}

std::optional<WiFiInterfaceReading> Nl80211InterfaceSource::read(const QString &interfaceName)
{
    const auto named = [&interfaceName](const Nl80211Interface &candidate) { return candidate.name == interfaceName; };
    auto interface = std::find_if(m_interfaces.cbegin(), m_interfaces.cend(), named);
    if (interface == m_interfaces.cend() || !m_socket) {
        m_interfaces = listManagedInterfaces(m_socket);
        interface = std::find_if(m_interfaces.cbegin(), m_interfaces.cend(), named);
        if (interface == m_interfaces.cend())
            return std::nullopt;
    }

    WiFiInterfaceReading reading;
    reading.interfaceName = interface->name;
    reading.powerOn = isPoweredOn(*interface);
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
        // Needs wlanChannel from above, because a legacy rate maps to a different PHY mode on each
        // side of the 2.4 GHz split.
        const WiFiBand band = bandOfChannel(reading.wlanChannel);
        reading.activePHYMode = int(phyModeOfLink(station->transmitRate, station->receiveRate, band));
    }

    // Survey entries are matched by frequency, so without one the extra round trip could yield
    // nothing.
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
