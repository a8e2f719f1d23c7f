// SPDX-License-Identifier: MIT
// A GET_STATION reply as the kernel would send it: the access point's address,
// its signal, and the nested transmit and receive rates.
#include "fuzz_support.h"
#include "guarded_netlink_message.h"
#include "nl80211_station.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const GuardedNetlinkMessage message(data, size);
    const auto attributes = message.attributes();
    if (!attributes)
        return 0;
    const auto station = parseStation(*attributes);
    if (!station)
        return 0;
    FUZZ_EXPECT(station->macAddress.size() == 17);
    if (station->signalDBm)
        FUZZ_EXPECT(*station->signalDBm >= -128 && *station->signalDBm <= 127);
    if (station->transmitRate) {
        if (const auto megabits = station->transmitRate->megabitsPerSecond())
            FUZZ_EXPECT(*megabits >= 0);
    }
    for (const WiFiBand band : {WiFiBand::TwoPointFourGHz, WiFiBand::FiveGHz, WiFiBand::SixGHz, WiFiBand::Unknown})
        (void)phyModeOfLink(station->transmitRate, station->receiveRate, band);
    (void)accessPoint({*station});
    return 0;
}
