// SPDX-License-Identifier: MIT
#pragma once

#include "netlink_attributes.h"

#include <netlink/attr.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>

#include <memory>

/** A generic-netlink message built by hand, as the kernel would send it, for the parsers. */
class NetlinkMessageBuilder
{
public:
    explicit NetlinkMessageBuilder(std::uint8_t command) : m_message(nlmsg_alloc(), &nlmsg_free)
    {
        // The family id is whatever the kernel assigned; the parsers never look at it.
        genlmsg_put(m_message.get(), 0, 0, 0x1c, 0, 0, command, 0);
    }

    [[nodiscard]] nl_msg *message() const { return m_message.get(); }

    /** Cuts `bytes` off the end, as a short read would. */
    void truncate(std::uint32_t bytes) { nlmsg_hdr(m_message.get())->nlmsg_len -= bytes; }

    [[nodiscard]] std::optional<Netlink::Nl80211Attributes> parse() const
    {
        return Netlink::parseNl80211Message(nlmsg_hdr(m_message.get()));
    }

private:
    std::unique_ptr<nl_msg, decltype(&nlmsg_free)> m_message;
};
