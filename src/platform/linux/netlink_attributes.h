// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <linux/nl80211.h>
#include <netlink/attr.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

struct nlmsghdr;

/**
 * Netlink attributes read through declared policies. Each parser declares an
 * `nla_policy` table for the attributes it reads (type and length, as iw
 * does); an attribute its policy rejects (too short, too long, a string
 * without its NUL) reads as missing while the rest of the message stays
 * usable. The readers below trust that check: they are only ever given
 * attributes of a table that went through a policy naming them.
 */
namespace Netlink {

/** The top-level attributes of one nl80211 message, indexed by NL80211_ATTR_*. */
using Nl80211Attributes = std::array<nlattr *, NL80211_ATTR_MAX + 1>;

/** A policy for attributes 0 to `maxType`; entries left zero accept anything and are never read. */
template<int maxType>
using Policy = std::array<nla_policy, maxType + 1>;

/** One entry of a policy: the attribute and what it must look like. */
struct PolicyEntry
{
    int type;
    nla_policy rule;
};

/** The policy that holds `entries` and accepts anything else (which the parser never reads). */
template<int maxType>
[[nodiscard]] constexpr Policy<maxType> policy(std::initializer_list<PolicyEntry> entries)
{
    Policy<maxType> table{};
    for (const PolicyEntry &entry : entries)
        table[std::size_t(entry.type)] = entry.rule;
    return table;
}

/** Splits a generic-netlink message into its attributes, not yet checked; nothing when the header is broken. */
[[nodiscard]] std::optional<Nl80211Attributes> parseNl80211Message(nlmsghdr *message);

/** Clears every entry of `table` (indexed 0 to `maxType`) that `policy` rejects. */
void dropRejected(nlattr **table, int maxType, const nla_policy *policy);

/** The top-level attributes that `policy` accepts. */
[[nodiscard]] inline Nl80211Attributes checked(Nl80211Attributes attributes, const Policy<NL80211_ATTR_MAX> &policy)
{
    dropRejected(attributes.data(), NL80211_ATTR_MAX, policy.data());
    return attributes;
}

/**
 * The nested attributes of `container` that `policy` accepts, into `table`.
 * False when `container` is missing or its attributes cannot be split.
 */
bool parseNested(nlattr **table, int maxType, const nlattr *container, const nla_policy *policy);

template<std::size_t size>
bool parseNested(std::array<nlattr *, size> &table, const nlattr *container,
                 const std::array<nla_policy, size> &policy)
{
    return parseNested(table.data(), int(size) - 1, container, policy.data());
}

[[nodiscard]] std::optional<std::uint8_t> u8(const nlattr *attribute);
[[nodiscard]] std::optional<std::int8_t> s8(const nlattr *attribute);
[[nodiscard]] std::optional<std::uint16_t> u16(const nlattr *attribute);
[[nodiscard]] std::optional<std::uint32_t> u32(const nlattr *attribute);
[[nodiscard]] std::optional<std::uint64_t> u64(const nlattr *attribute);
/** The attribute's payload as it stands. */
[[nodiscard]] std::optional<QByteArray> bytes(const nlattr *attribute);
/** A NUL-terminated string attribute, cut at the first NUL. */
[[nodiscard]] std::optional<QString> string(const nlattr *attribute);
/** A six-byte hardware address (its policy fixes the length) as "02:00:00:00:04:00". */
[[nodiscard]] std::optional<QString> macAddress(const nlattr *attribute);
/** True when the flag attribute is present. */
[[nodiscard]] bool flag(const nlattr *attribute);

/** Policy entries for the kinds of attribute nl80211 sends. */
inline constexpr nla_policy u8Policy{.type = NLA_U8};
inline constexpr nla_policy u16Policy{.type = NLA_U16};
inline constexpr nla_policy u32Policy{.type = NLA_U32};
inline constexpr nla_policy u64Policy{.type = NLA_U64};
inline constexpr nla_policy stringPolicy{.type = NLA_STRING};
inline constexpr nla_policy flagPolicy{.type = NLA_FLAG};
inline constexpr nla_policy nestedPolicy{.type = NLA_NESTED};
inline constexpr nla_policy macAddressPolicy{.type = NLA_UNSPEC, .minlen = 6, .maxlen = 6};

} // namespace Netlink
