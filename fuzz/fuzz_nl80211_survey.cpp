// SPDX-License-Identifier: MIT
// One entry of a GET_SURVEY dump: a channel's frequency, its noise and the in-use flag.
#include "fuzz_support.h"
#include "guarded_netlink_message.h"
#include "nl80211_survey.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const GuardedNetlinkMessage message(data, size);
    const auto attributes = message.attributes();
    if (!attributes)
        return 0;
    const auto entry = parseSurveyEntry(*attributes);
    if (!entry)
        return 0;
    const auto noise = noiseOnFrequency({*entry}, entry->frequencyMHz);
    FUZZ_EXPECT(noise == entry->noiseDBm);
    if (noise)
        FUZZ_EXPECT(*noise >= -128 && *noise <= 127);
    return 0;
}
