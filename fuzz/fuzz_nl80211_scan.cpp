// SPDX-License-Identifier: MIT
// An entry of a GET_SCAN dump, with its nested BSS attributes and information
// elements, read on into scanned networks and channel-traffic rows.
#include "channel_aggregation.h"
#include "fuzz_support.h"
#include "guarded_netlink_message.h"
#include "nl80211_scan_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const GuardedNetlinkMessage message(data, size);
    const auto attributes = message.attributes();
    if (!attributes)
        return 0;
    const auto entry = parseScanResult(*attributes);
    if (!entry)
        return 0;
    if (entry->bssid)
        FUZZ_EXPECT(entry->bssid->size() == 17);
    // Once at the kernel's clock and once far behind it, so that both age rules run.
    for (const std::uint64_t nowNS : {std::uint64_t(5'000'000'000'000), std::uint64_t(0)}) {
        // The same entry twice: a hidden network listed again counts once.
        const QList<ScannedNetwork> networks = scannedNetworksFromBss({*entry, *entry}, nowNS);
        FUZZ_EXPECT(networks.size() <= (entry->bssid ? 1 : 2));
        for (const WiFiChannelTraffic &row : aggregateChannelTraffic(networks)) {
            FUZZ_EXPECT(row.networkCount >= 1 && row.channel >= 1);
            FUZZ_EXPECT(row.strongestRSSI >= row.averageRSSI);
        }
    }
    return 0;
}
