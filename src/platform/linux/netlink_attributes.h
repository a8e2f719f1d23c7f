// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#include <linux/nl80211.h>

#include <array>
#include <cstdint>
#include <optional>

struct nlattr;
struct nlmsghdr;

/**
 * Small readers for netlink attributes. Each checks that the attribute is
 * there and long enough, so a truncated or missing attribute reads as
 * nothing instead of as bytes that belong to something else.
 */
namespace Netlink {

/** The top-level attributes of one nl80211 message, indexed by NL80211_ATTR_*. */
using Nl80211Attributes = std::array<nlattr *, NL80211_ATTR_MAX + 1>;

/** Splits a generic-netlink message into its attributes; nothing when the header is broken. */
[[nodiscard]] std::optional<Nl80211Attributes> parseNl80211Message(nlmsghdr *message);

/**
 * The nested attributes of `container`, indexed 0 to `maxType`, into `table`
 * (which must hold maxType + 1 entries). False when `container` is missing.
 */
bool parseNested(nlattr **table, int maxType, const nlattr *container);

[[nodiscard]] std::optional<std::uint8_t> u8(const nlattr *attribute);
[[nodiscard]] std::optional<std::int8_t> s8(const nlattr *attribute);
[[nodiscard]] std::optional<std::uint16_t> u16(const nlattr *attribute);
[[nodiscard]] std::optional<std::uint32_t> u32(const nlattr *attribute);
[[nodiscard]] std::optional<std::uint64_t> u64(const nlattr *attribute);
/** The attribute's payload as it stands. */
[[nodiscard]] std::optional<QByteArray> bytes(const nlattr *attribute);
/** A NUL-terminated string attribute, cut at the first NUL. */
[[nodiscard]] std::optional<QString> string(const nlattr *attribute);
/** A six-byte hardware address as "02:00:00:00:04:00"; nothing for any other length. */
[[nodiscard]] std::optional<QString> macAddress(const nlattr *attribute);
/** True when the flag attribute is present. */
[[nodiscard]] bool flag(const nlattr *attribute);

} // namespace Netlink
