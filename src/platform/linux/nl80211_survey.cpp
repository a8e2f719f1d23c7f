// SPDX-License-Identifier: MIT
#include "nl80211_survey.h"

namespace {

/** What a GET_SURVEY reply carries that an entry is read from. */
constexpr auto surveyPolicy = Netlink::policy<NL80211_ATTR_MAX>({
    {NL80211_ATTR_SURVEY_INFO, Netlink::nestedPolicy},
});

// The noise is a signed byte, listed as u8 for its width; parseSurveyEntry() reads it with
// Netlink::s8.
constexpr auto surveyInfoPolicy = Netlink::policy<NL80211_SURVEY_INFO_MAX>({
    {NL80211_SURVEY_INFO_FREQUENCY, Netlink::u32Policy},
    {NL80211_SURVEY_INFO_NOISE, Netlink::u8Policy},
    {NL80211_SURVEY_INFO_IN_USE, Netlink::flagPolicy},
});

} // namespace

std::optional<Nl80211SurveyEntry> parseSurveyEntry(const Netlink::Nl80211Attributes &attributes)
{
    const Netlink::Nl80211Attributes checked = Netlink::checked(attributes, surveyPolicy);
    std::array<nlattr *, NL80211_SURVEY_INFO_MAX + 1> info;
    if (!Netlink::parseNested(info, checked[NL80211_ATTR_SURVEY_INFO], surveyInfoPolicy))
        return std::nullopt;
    const auto frequency = Netlink::u32(info[NL80211_SURVEY_INFO_FREQUENCY]);
    // An entry without a frequency could not be matched by noiseOnFrequency(), so it is dropped
    // here.
    if (!frequency)
        return std::nullopt;
    Nl80211SurveyEntry entry;
    entry.frequencyMHz = *frequency;
    // Read as a signed byte, so 161 means -95 dBm. An entry without noise is kept, with noiseDBm
    // empty.
    if (const auto noise = Netlink::s8(info[NL80211_SURVEY_INFO_NOISE]))
        entry.noiseDBm = *noise;
    entry.isInUse = Netlink::flag(info[NL80211_SURVEY_INFO_IN_USE]);
    return entry;
}

std::optional<qint64> noiseOnFrequency(const QList<Nl80211SurveyEntry> &survey, std::uint32_t frequencyMHz)
{
    for (const Nl80211SurveyEntry &entry : survey) {
        // An entry that lacks a noise value does not end the search, so a later one for the same
        // frequency can still answer. The first one with a value wins.
        if (entry.frequencyMHz == frequencyMHz && entry.noiseDBm)
            return entry.noiseDBm;
    }
    return std::nullopt;
}
