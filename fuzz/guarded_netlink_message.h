// SPDX-License-Identifier: MIT
#pragma once

#include "netlink_attributes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

/**
 * One nl80211 message from fuzz input, placed so that it ends right where an
 * unmapped page begins: reading past the message faults even inside libnl,
 * which is not instrumented. The header's length is set to the input's, as
 * libnl checks it against the datagram before a parser ever sees a message.
 */
class GuardedNetlinkMessage
{
public:
    /** The largest message this holds; the kernel's dump datagrams stay below 32 KiB. */
    static constexpr std::size_t maximumSize = 64 * 1024;

    GuardedNetlinkMessage(const std::uint8_t *data, std::size_t size);

    /** The top-level attributes, or nothing when the input cannot be a message. */
    [[nodiscard]] std::optional<Netlink::Nl80211Attributes> attributes() const;

private:
    unsigned char *m_message = nullptr;
};
