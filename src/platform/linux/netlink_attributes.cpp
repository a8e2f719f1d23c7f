// SPDX-License-Identifier: MIT
#include "netlink_attributes.h"

#include <netlink/genl/genl.h>
#include <netlink/msg.h>

namespace Netlink {

// Splits nl80211 messages into tables of attribute pointers and reads typed values out of them.
// parseNl80211Message fills the top-level table without checking any type, and dropRejected then
// nulls the entries a policy refuses; parseNested does both steps for a nested attribute. The
// readers turn a null entry into a missing value but do not check lengths themselves, so the
// policy step has to come first. The tables point into the message's own buffer and must not be
// used after it is gone.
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

void dropRejected(nlattr **table, int maxType, const nla_policy *policy)
{
    // libnl's own check, one attribute at a time: nla_parse with a policy
    // would throw the whole message away for one bad attribute.
    for (int type = 0; type <= maxType; ++type) {
        // Given the attribute's own nla_len as the length, libnl sees a stream holding just this
        // attribute, so its verdict concerns no other.
        if (table[type] && nla_validate(table[type], table[type]->nla_len, maxType, policy) < 0)
            table[type] = nullptr;
    }
}

bool parseNested(nlattr **table, int maxType, const nlattr *container, const nla_policy *policy)
{
    // `maxType` is itself a valid index, hence the + 1. Clearing before the first return means a
    // missing container leaves nulls, not pointers from an earlier message.
    std::fill(table, table + maxType + 1, nullptr);
    if (!container)
        return false;
    if (nla_parse(table, maxType, static_cast<nlattr *>(nla_data(container)), nla_len(container), nullptr) < 0)
        return false;
    dropRejected(table, maxType, policy);
    return true;
}

std::optional<std::uint8_t> u8(const nlattr *attribute)
{
    return attribute ? std::optional(nla_get_u8(attribute)) : std::nullopt;
}

std::optional<std::int8_t> s8(const nlattr *attribute)
{
    // The same byte read as signed: 0xC4 is 196 unsigned and -60 here.
    return attribute ? std::optional(std::int8_t(nla_get_u8(attribute))) : std::nullopt;
}

std::optional<std::uint16_t> u16(const nlattr *attribute)
{
    return attribute ? std::optional(nla_get_u16(attribute)) : std::nullopt;
}

std::optional<std::uint32_t> u32(const nlattr *attribute)
{
    return attribute ? std::optional(nla_get_u32(attribute)) : std::nullopt;
}

std::optional<std::uint64_t> u64(const nlattr *attribute)
{
    return attribute ? std::optional<std::uint64_t>(nla_get_u64(attribute)) : std::nullopt;
}

std::optional<QByteArray> bytes(const nlattr *attribute)
{
    if (!attribute)
        return std::nullopt;
    // Copies the payload, so the result outlives the message.
    return QByteArray(static_cast<const char *>(nla_data(attribute)), nla_len(attribute));
}

std::optional<QString> string(const nlattr *attribute)
{
    const auto raw = bytes(attribute);
    if (!raw)
        return std::nullopt;
    const qsizetype end = raw->indexOf('\0');
    // Without a NUL the whole payload is taken.
    return QString::fromUtf8(end < 0 ? *raw : raw->left(end));
}

std::optional<QString> macAddress(const nlattr *attribute)
{
    if (!attribute)
        return std::nullopt;
    // Reads six bytes whatever the attribute's length, so it needs an entry that passed
    // macAddressPolicy.
    return QString::fromLatin1(QByteArray(static_cast<const char *>(nla_data(attribute)), 6).toHex(':'));
}

bool flag(const nlattr *attribute)
{
    return attribute != nullptr;
}

} // namespace Netlink
