// SPDX-License-Identifier: MIT
#include "nl80211_interface.h"

#include "nl80211_socket.h"

namespace {

/** What a GET_INTERFACE reply carries that an interface is read from. */
constexpr auto interfacePolicy = Netlink::policy<NL80211_ATTR_MAX>({
    {NL80211_ATTR_IFTYPE, Netlink::u32Policy},
    {NL80211_ATTR_IFINDEX, Netlink::u32Policy},
    {NL80211_ATTR_IFNAME, Netlink::stringPolicy},
    {NL80211_ATTR_WIPHY, Netlink::u32Policy},
    {NL80211_ATTR_MAC, Netlink::macAddressPolicy},
    {NL80211_ATTR_WIPHY_FREQ, Netlink::u32Policy},
    {NL80211_ATTR_SSID, {.maxlen = 32}}, // IEEE 802.11: at most 32 octets
});

} // namespace

std::optional<Nl80211Interface> parseInterface(const Netlink::Nl80211Attributes &unchecked)
{
    // From here on an attribute of the wrong size is null and reads as missing, so one bad
    // attribute costs its own field and not the whole interface.
    const Netlink::Nl80211Attributes attributes = Netlink::checked(unchecked, interfacePolicy);
    const auto type = Netlink::u32(attributes[NL80211_ATTR_IFTYPE]);
    // The type is the one attribute an interface cannot do without; the others fall back to a
    // default or stay unset.
    if (!type)
        return std::nullopt;
    Nl80211Interface interface;
    interface.type = *type;
    // 0 can stand for "no index" because the kernel numbers interfaces from 1; managedInterfaces
    // drops such entries.
    interface.interfaceIndex = Netlink::u32(attributes[NL80211_ATTR_IFINDEX]).value_or(0);
    interface.name = Netlink::string(attributes[NL80211_ATTR_IFNAME]).value_or(QString());
    // Kept optional, unlike the interface index, because 0 is a valid wiphy index.
    interface.wiphyIndex = Netlink::u32(attributes[NL80211_ATTR_WIPHY]);
    interface.macAddress = Netlink::macAddress(attributes[NL80211_ATTR_MAC]);
    interface.frequencyMHz = Netlink::u32(attributes[NL80211_ATTR_WIPHY_FREQ]);
    // Kept as raw bytes: an SSID has no guaranteed encoding and may contain a NUL, at which
    // Netlink::string would cut it.
    interface.ssid = Netlink::bytes(attributes[NL80211_ATTR_SSID]);
    return interface;
}

QList<Nl80211Interface> managedInterfaces(const QList<Nl80211Interface> &interfaces)
{
    QList<Nl80211Interface> managed;
    for (const Nl80211Interface &interface : interfaces) {
        // Station is the nl80211 type for what iw calls managed mode. Entries whose index or name
        // was missing are left out, as they could not be addressed later.
        if (interface.type == NL80211_IFTYPE_STATION && interface.interfaceIndex != 0 && !interface.name.isEmpty())
            managed.append(interface);
    }
    return managed;
}

QList<Nl80211Interface> listInterfaces(Nl80211Socket &socket)
{
    QList<Nl80211Interface> interfaces;
    const int result = socket.request(NL80211_CMD_GET_INTERFACE, true, {},
                                      [&interfaces](const Netlink::Nl80211Attributes &attributes) {
                                          // A reply without a usable type is skipped and the
                                          // others are kept.
                                          if (auto interface = parseInterface(attributes))
                                              interfaces.append(std::move(*interface));
                                      });
    // A failed request also discards what the callback has gathered so far, so a partial list is
    // never taken for the full one.
    if (result < 0)
        return {};
    return interfaces;
}

// The caller owns the socket and passes it in again each time: a null one is opened here, and it
// stays open for the next call as long as managed interfaces are found.
QList<Nl80211Interface> listManagedInterfaces(std::unique_ptr<Nl80211Socket> &socket)
{
    if (!socket)
        socket = Nl80211Socket::open();
    if (!socket)
        return {};
    QList<Nl80211Interface> managed = managedInterfaces(listInterfaces(*socket));
    // An empty list can mean a failed request as well as no managed interface, as listInterfaces
    // reports both alike. Dropping the socket in either case makes the next call start with a new
    // one instead of staying with a broken one.
    if (managed.isEmpty())
        socket.reset();
    return managed;
}
