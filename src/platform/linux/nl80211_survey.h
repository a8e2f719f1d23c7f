// SPDX-License-Identifier: MIT
#pragma once

#include "netlink_attributes.h"

#include <QList>

#include <cstdint>
#include <optional>

/** One channel of a GET_SURVEY dump. */
struct Nl80211SurveyEntry
{
    std::uint32_t frequencyMHz = 0;
    std::optional<qint64> noiseDBm;
    bool isInUse = false;

    friend bool operator==(const Nl80211SurveyEntry &, const Nl80211SurveyEntry &) = default;
};

/** The survey entry of one reply; nothing without a frequency. */
[[nodiscard]] std::optional<Nl80211SurveyEntry> parseSurveyEntry(const Netlink::Nl80211Attributes &attributes);

/**
 * The noise on `frequencyMHz`. Matched on the frequency alone: some drivers
 * never set the in-use flag, and others keep entries of channels visited by
 * a scan.
 */
[[nodiscard]] std::optional<qint64> noiseOnFrequency(const QList<Nl80211SurveyEntry> &survey,
                                                     std::uint32_t frequencyMHz);
