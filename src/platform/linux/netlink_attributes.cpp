// SPDX-License-Identifier: MIT
#include "netlink_attributes.h"

#include <netlink/attr.h>
#include <netlink/genl/genl.h>
#include <netlink/msg.h>

#include <cstring>

namespace Netlink {

namespace {

/** The payload of an attribute that holds at least `size` bytes. */
const void *payload(const nlattr *attribute, int size)
{
    if (!attribute || nla_len(attribute) < size)
        return nullptr;
    return nla_data(attribute);
}

template<typename T>
std::optional<T> fixed(const nlattr *attribute)
{
    const void *data = payload(attribute, int(sizeof(T)));
    if (!data)
        return std::nullopt;
    T value;
    std::memcpy(&value, data, sizeof(T));
    return value;
}

} // namespace

std::optional<Nl80211Attributes> parseNl80211Message(nlmsghdr *message)
{
    if (!message || !genlmsg_valid_hdr(message, 0))
        return std::nullopt;
    const auto *header = static_cast<const genlmsghdr *>(nlmsg_data(message));
    Nl80211Attributes attributes{};
    if (nla_parse(attributes.data(), NL80211_ATTR_MAX, genlmsg_attrdata(header, 0), genlmsg_attrlen(header, 0),
                  nullptr)
        < 0)
        return std::nullopt;
    return attributes;
}

bool parseNested(nlattr **table, int maxType, const nlattr *container)
{
    std::fill(table, table + maxType + 1, nullptr);
    if (!container)
        return false;
    return nla_parse(table, maxType, static_cast<nlattr *>(nla_data(container)), nla_len(container), nullptr) >= 0;
}

std::optional<std::uint8_t> u8(const nlattr *attribute)
{
    return fixed<std::uint8_t>(attribute);
}

std::optional<std::int8_t> s8(const nlattr *attribute)
{
    return fixed<std::int8_t>(attribute);
}

std::optional<std::uint16_t> u16(const nlattr *attribute)
{
    return fixed<std::uint16_t>(attribute);
}

std::optional<std::uint32_t> u32(const nlattr *attribute)
{
    return fixed<std::uint32_t>(attribute);
}

std::optional<std::uint64_t> u64(const nlattr *attribute)
{
    return fixed<std::uint64_t>(attribute);
}

std::optional<QByteArray> bytes(const nlattr *attribute)
{
    if (!attribute)
        return std::nullopt;
    return QByteArray(static_cast<const char *>(nla_data(attribute)), nla_len(attribute));
}

std::optional<QString> string(const nlattr *attribute)
{
    const auto raw = bytes(attribute);
    if (!raw)
        return std::nullopt;
    const qsizetype end = raw->indexOf('\0');
    return QString::fromUtf8(end < 0 ? *raw : raw->left(end));
}

std::optional<QString> macAddress(const nlattr *attribute)
{
    if (!attribute || nla_len(attribute) != 6)
        return std::nullopt;
    const auto *octets = static_cast<const unsigned char *>(nla_data(attribute));
    QString text;
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            text += u':';
        text += QString::number(octets[i], 16).rightJustified(2, u'0');
    }
    return text;
}

bool flag(const nlattr *attribute)
{
    return attribute != nullptr;
}

} // namespace Netlink
