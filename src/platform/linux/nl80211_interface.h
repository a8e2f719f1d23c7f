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

/**
 * The Wi-Fi adapters a user connects with: the station-mode (managed)
 * interfaces that have a netdev, in the kernel's order.
 */
[[nodiscard]] QList<Nl80211Interface> managedInterfaces(const QList<Nl80211Interface> &interfaces);

/** Every wireless interface of this network namespace; empty when the request fails. */
[[nodiscard]] QList<Nl80211Interface> listInterfaces(Nl80211Socket &socket);

/**
 * The managed interfaces, opening `socket` on first use; empty when nl80211
 * cannot be reached. When nothing is found the socket is dropped, so the next
 * call asks afresh: the Wi-Fi stack may have been loaded (a dongle plugged
 * in) or reloaded under another family number since.
 */
[[nodiscard]] QList<Nl80211Interface> listManagedInterfaces(std::unique_ptr<Nl80211Socket> &socket);
