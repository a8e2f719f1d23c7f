// SPDX-License-Identifier: MIT
// /proc/net/route as the router lookup reads it. The first byte gives the
// length of the interface name (at most 16 bytes, as the kernel allows), then
// the name, then the table. A gateway found is an IPv4 address in dotted form.
#include "fuzz_support.h"
#include "router_discovery.h"

#include <QHostAddress>

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t nameLength = std::min<std::size_t>(data[0] % 17, size - 1);
    const QString interfaceName = QString::fromUtf8(Fuzz::bytes(data + 1, nameLength));
    const QString table = QString::fromUtf8(Fuzz::bytes(data + 1 + nameLength, size - 1 - nameLength));
    if (const auto gateway = parseDefaultGateway(table, interfaceName)) {
        const QHostAddress address(*gateway);
        FUZZ_EXPECT(address.protocol() == QAbstractSocket::IPv4Protocol);
    }
    return 0;
}
