// SPDX-License-Identifier: MIT
#include "guarded_netlink_message.h"

#include <linux/netlink.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

/** A buffer of `GuardedNetlinkMessage::maximumSize` bytes followed by a page that cannot be read. */
unsigned char *guardedBufferEnd()
{
    static unsigned char *end = [] {
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        const std::size_t usable = (GuardedNetlinkMessage::maximumSize + page - 1) / page * page;
        void *mapping = mmap(nullptr, usable + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED || mprotect(static_cast<unsigned char *>(mapping) + usable, page, PROT_NONE) != 0)
            std::abort();
        return static_cast<unsigned char *>(mapping) + usable;
    }();
    return end;
}

} // namespace

GuardedNetlinkMessage::GuardedNetlinkMessage(const std::uint8_t *data, std::size_t size)
{
    // Netlink messages are padded to four bytes, so a parser may read up to the padded end.
    const std::size_t padded = NLMSG_ALIGN(size);
    if (size < NLMSG_HDRLEN || padded > maximumSize)
        return;
    m_message = guardedBufferEnd() - padded;
    std::memcpy(m_message, data, size);
    std::memset(m_message + size, 0, padded - size);
    reinterpret_cast<nlmsghdr *>(m_message)->nlmsg_len = std::uint32_t(padded);
}

std::optional<Netlink::Nl80211Attributes> GuardedNetlinkMessage::attributes() const
{
    if (!m_message)
        return std::nullopt;
    return Netlink::parseNl80211Message(reinterpret_cast<nlmsghdr *>(m_message));
}
