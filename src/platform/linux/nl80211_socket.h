// SPDX-License-Identifier: MIT
#pragma once

#include "netlink_attributes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

struct nl_msg;
struct nl_sock;

/**
 * A generic-netlink socket bound to nl80211. The family is resolved once, at
 * construction; get and dump requests need no privilege. Not thread-safe:
 * use one socket per thread.
 */
class Nl80211Socket
{
public:
    using MessageHandler = std::function<void(const Netlink::Nl80211Attributes &)>;
    using AttributeWriter = std::function<void(nl_msg *)>;

    /** A connected socket, or nothing when this kernel has no nl80211 (no Wi-Fi stack). */
    [[nodiscard]] static std::unique_ptr<Nl80211Socket> open();
    ~Nl80211Socket();

    Nl80211Socket(const Nl80211Socket &) = delete;
    Nl80211Socket &operator=(const Nl80211Socket &) = delete;

    /**
     * Sends one request and hands each reply message's attributes to
     * `onMessage`. Returns 0 when the kernel answered fully, or a negative
     * errno (for example -EOPNOTSUPP or -ENODEV).
     */
    int request(std::uint8_t command, bool isDump, const AttributeWriter &writeAttributes,
                const MessageHandler &onMessage);

    /** A dump of `command` for one interface. */
    int dumpForInterface(std::uint8_t command, std::uint32_t interfaceIndex, const MessageHandler &onMessage);

    [[nodiscard]] int familyId() const { return m_familyId; }

private:
    Nl80211Socket(nl_sock *socket, int familyId);

    nl_sock *m_socket = nullptr;
    int m_familyId = -1;
};
