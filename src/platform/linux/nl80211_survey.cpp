// SPDX-License-Identifier: MIT
#include "nl80211_survey.h"

std::optional<Nl80211SurveyEntry> parseSurveyEntry(const Netlink::Nl80211Attributes &attributes)
{
    nlattr *info[NL80211_SURVEY_INFO_MAX + 1];
    if (!Netlink::parseNested(info, NL80211_SURVEY_INFO_MAX, attributes[NL80211_ATTR_SURVEY_INFO]))
        return std::nullopt;
    const auto frequency = Netlink::u32(info[NL80211_SURVEY_INFO_FREQUENCY]);
    if (!frequency)
        return std::nullopt;
    Nl80211SurveyEntry entry;
    entry.frequencyMHz = *frequency;
    if (const auto noise = Netlink::s8(info[NL80211_SURVEY_INFO_NOISE]))
        entry.noiseDBm = *noise;
    entry.isInUse = Netlink::flag(info[NL80211_SURVEY_INFO_IN_USE]);
    return entry;
}

std::optional<qint64> noiseOnFrequency(const QList<Nl80211SurveyEntry> &survey, std::uint32_t frequencyMHz)
{
    for (const Nl80211SurveyEntry &entry : survey) {
        if (entry.frequencyMHz == frequencyMHz && entry.noiseDBm)
            return entry.noiseDBm;
    }
    return std::nullopt;
}
