// SPDX-License-Identifier: MIT
// The output of `nmcli -t -f DHCP4 device show <interface>`, decoded as the
// command runner decodes it. A router found is one non-empty token.
#include "fuzz_support.h"
#include "router_discovery.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString output = QString::fromUtf8(Fuzz::bytes(data, size));
    if (const auto router = parseNetworkManagerRouterOption(output)) {
        FUZZ_EXPECT(!router->isEmpty());
        FUZZ_EXPECT(std::none_of(router->cbegin(), router->cend(), [](QChar c) { return c.isSpace(); }));
    }
    return 0;
}
