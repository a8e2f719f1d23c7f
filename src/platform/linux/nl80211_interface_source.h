// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_interface_source.h"

#include <QStringList>

#include <cstdint>
#include <memory>

class Nl80211Socket;

/**
 * Reads the link through nl80211, unprivileged: the first managed interface
 * (name, frequency, SSID), its access point from the station dump (BSSID,
 * signal, rates), the noise from the survey of its own frequency; power from
 * the interface flags and rfkill. Three netlink round trips per read, on the
 * calling thread.
 */
class Nl80211InterfaceSource : public WiFiInterfaceSource
{
public:
    Nl80211InterfaceSource();
    ~Nl80211InterfaceSource() override;

    [[nodiscard]] std::optional<WiFiInterfaceReading> read() override;

private:
    /** Opened on first use, and again later when the Wi-Fi stack was missing. */
    std::unique_ptr<Nl80211Socket> m_socket;
    /** The rfkill switches of the radio last read, looked up again when the interface or radio changes. */
    QString m_switchesInterfaceName;
    std::optional<std::uint32_t> m_switchesWiphyIndex;
    QStringList m_rfkillSwitches;
};
