// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

namespace LinkHistoryPaths {

/** The user's link history: `$XDG_DATA_HOME/pelorin/link-history.sqlite`. */
[[nodiscard]] QString userFile();
/** The demo's own history beside it, so that the demo never writes the real one. */
[[nodiscard]] QString demoFile();

inline constexpr int defaultRetentionDays = 30;
inline constexpr int minimumRetentionDays = 1;
inline constexpr int maximumRetentionDays = 365;

/** The days to keep for a stored setting: the default when none is stored, else clamped to 1 to 365. */
[[nodiscard]] int retentionDays(std::optional<double> stored);

} // namespace LinkHistoryPaths
