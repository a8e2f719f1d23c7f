// SPDX-License-Identifier: MIT
#pragma once

#include "nl80211_interface.h"
#include "wifi_interface_source.h"

#include <QHash>
#include <QStringList>

#include <cstdint>
#include <memory>

class Nl80211Socket;

/**
 * Reads the link through nl80211, unprivileged: the managed interfaces
 * (name, frequency, SSID) with their power from the interface flags and
 * rfkill, then for the chosen one its access point from the station dump
 * (BSSID, signal, rates) and the noise from the survey of its own frequency.
 * Three netlink round trips per sample, on the calling thread.
 */
class Nl80211InterfaceSource : public WiFiInterfaceSource
{
public:
    Nl80211InterfaceSource();
    ~Nl80211InterfaceSource() override;

    [[nodiscard]] QList<WiFiAdapterState> adapters() override;
    [[nodiscard]] std::optional<WiFiInterfaceReading> read(const QString &interfaceName) override;

private:
    [[nodiscard]] bool isPoweredOn(const Nl80211Interface &interface);

    /** Opened on first use, and again later when no Wi-Fi was found. */
    std::unique_ptr<Nl80211Socket> m_socket;
    /** The managed interfaces as the last listing found them. */
    QList<Nl80211Interface> m_interfaces;
    /** The rfkill switches of each interface's radio, looked up again when its radio changes. */
    struct RadioSwitches
    {
        std::optional<std::uint32_t> wiphyIndex;
        QStringList paths;
    };
    QHash<QString, RadioSwitches> m_rfkillSwitches;
};
