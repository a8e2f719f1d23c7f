// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/** Where the router of an interface is looked up; tests point these at fixtures. */
struct RouterDiscoverySources
{
    /** The kernel's IPv4 routing table in text form. */
    QString routeTablePath = QStringLiteral("/proc/net/route");
    /** NetworkManager's command-line tool, for the router option of the DHCP lease. */
    QStringList networkManagerCandidates = {QStringLiteral("/usr/bin/nmcli"), QStringLiteral("/bin/nmcli")};
};

/**
 * The gateway of the default IPv4 route through `interfaceName` (through any
 * interface when the name is empty) in the routing table's text, with the
 * lowest metric; nothing when there is no such route.
 */
[[nodiscard]] std::optional<QString> parseDefaultGateway(QStringView routeTable, QStringView interfaceName);

/** The first address of the "routers" option in `nmcli -t -f DHCP4 device show` output. */
[[nodiscard]] std::optional<QString> parseNetworkManagerRouterOption(QStringView terseOutput);

/**
 * The router of an interface: the default route's gateway in the kernel's
 * routing table first (no child process); when there is none and the
 * interface is named, the router option of its DHCP lease from NetworkManager.
 */
[[nodiscard]] std::optional<QString> discoverRouterAddress(const QString &interfaceName,
                                                           const RouterDiscoverySources &sources = {});
