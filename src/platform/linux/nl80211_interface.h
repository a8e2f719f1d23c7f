// SPDX-License-Identifier: MIT
#pragma once

#include "netlink_attributes.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class Nl80211Socket;

/** One wireless interface as NL80211_CMD_GET_INTERFACE describes it. */
struct Nl80211Interface
{
    /** 0 for an entry without a netdev (a P2P device). */
    std::uint32_t interfaceIndex = 0;
    QString name;
    /** An NL80211_IFTYPE_* value. */
    std::uint32_t type = NL80211_IFTYPE_UNSPECIFIED;
    std::optional<std::uint32_t> wiphyIndex;
    std::optional<QString> macAddress;
    /** The operating frequency in MHz, while the interface has a channel. */
    std::optional<std::uint32_t> frequencyMHz;
    /** The network name of the current association, when there is one. */
    std::optional<QByteArray> ssid;

    friend bool operator==(const Nl80211Interface &, const Nl80211Interface &) = default;
};

/** The interface described by one reply; nothing when it carries no interface type. */
[[nodiscard]] std::optional<Nl80211Interface> parseInterface(const Netlink::Nl80211Attributes &attributes);

/** The first station-mode (managed) interface that has a netdev, in the kernel's order. */
[[nodiscard]] std::optional<Nl80211Interface> firstManagedInterface(const QList<Nl80211Interface> &interfaces);

/** Every wireless interface of this network namespace; empty when the request fails. */
[[nodiscard]] QList<Nl80211Interface> listInterfaces(Nl80211Socket &socket);

/** The Wi-Fi interface to watch (or to scan with): the first managed one. */
[[nodiscard]] std::optional<Nl80211Interface> findWiFiInterface(Nl80211Socket &socket);
/** The same, opening `socket` on first use; nothing when nl80211 cannot be reached. */
[[nodiscard]] std::optional<Nl80211Interface> findWiFiInterface(std::unique_ptr<Nl80211Socket> &socket);
