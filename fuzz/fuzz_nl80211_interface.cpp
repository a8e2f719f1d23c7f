// SPDX-License-Identifier: MIT
// A GET_INTERFACE reply: index, name, type, radio, address, frequency and SSID.
#include "fuzz_support.h"
#include "guarded_netlink_message.h"
#include "nl80211_interface.h"
#include "wifi_channel.h"

// Runs arbitrary bytes through the interface parser from a guarded buffer and aborts when a
// returned field breaks its limits, then hands the parsed interface to the channel lookup and the
// managed-interface filter.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const GuardedNetlinkMessage message(data, size);
    const auto attributes = message.attributes();
    if (!attributes)
        return 0;
    const auto interface = parseInterface(*attributes);
    if (!interface)
        return 0;
    if (interface->ssid)
        FUZZ_EXPECT(interface->ssid->size() <= 32);
    // Six hex pairs and five separators make 17 characters: 6 * 2 + 5.
    if (interface->macAddress)
        FUZZ_EXPECT(interface->macAddress->size() == 17);
    if (interface->frequencyMHz)
        (void)channelForFrequency(*interface->frequencyMHz);
    for (const Nl80211Interface &adapter : managedInterfaces({*interface}))
        FUZZ_EXPECT(adapter.interfaceIndex != 0 && adapter.type == NL80211_IFTYPE_STATION);
    return 0;
}
