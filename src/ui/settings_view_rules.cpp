// SPDX-License-Identifier: MIT
#include "settings_view_rules.h"

#include "string_table.h"

#include <algorithm>
#include <cmath>

namespace SettingsViewRules {

// Works out the settings screen's slider and server picker from plain arguments, with no state
// between calls. Slider positions are zero-based indexes into the option list, so five options end
// at 4, and sliderPosition() and intervalAtPosition() undo each other for a value listed once. In
// the picker functions an absent machine stands for the nearest server.
double sliderUpperEnd(qsizetype optionCount)
{
    return double(std::max<qsizetype>(optionCount - 1, 0));
}

int sliderPosition(const QList<double> &options, double pollingInterval)
{
    // The match is by exact equality, and 0 stands both for the first option and for an interval
    // that isn't listed.
    const qsizetype index = options.indexOf(pollingInterval);
    return index < 0 ? 0 : int(index);
}

std::optional<double> intervalAtPosition(const QList<double> &options, double position)
{
    // The clamp below needs at least one option: an empty list would put its upper bound at -1,
    // under the lower one, which std::clamp forbids.
    if (options.isEmpty())
        return std::nullopt;
    // A position that is not a number (a broken binding) counts as the first.
    const double truncated = std::isnan(position) ? 0 : std::trunc(position);
    // With five options 2.9 picks index 2, 7 picks 4 and -3 picks 0. Clamping before the cast
    // keeps huge or infinite positions from overflowing the index.
    const double clamped = std::clamp(truncated, 0.0, double(options.size() - 1));
    return options.at(qsizetype(clamped));
}

QString pickerSelectionText(const QList<SpeedTestServerOption> &servers, const std::optional<QString> &preferredMachine)
{
    if (preferredMachine) {
        const auto preferred = std::ranges::find_if(
            servers, [&](const SpeedTestServerOption &option) { return option.id() == *preferredMachine; });
        if (preferred != servers.end())
            return preferred->displayNameValue();
    }
    return Strings::text(Strings::settingsNearestServer);
}

QList<ServerEntry> serverEntries(const QList<SpeedTestServerOption> &servers, const std::optional<QString> &preferredMachine)
{
    QList<ServerEntry> entries;
    entries.reserve(servers.size() + 1);
    entries.append({Strings::text(Strings::settingsNearestServer), std::nullopt, !preferredMachine.has_value()});
    // Entries that share the preferred machine are all selected, while pickerSelectionText() names
    // just the first.
    for (const SpeedTestServerOption &option : servers)
        entries.append({option.displayNameValue(), option.id(), preferredMachine == option.id()});
    return entries;
}

bool isServerPickerEnabled(bool isMuted, bool isRefreshing, qsizetype serverCount)
{
    return !isMuted && !isRefreshing && serverCount > 0;
}

bool isRefreshEnabled(bool isMuted, bool isRefreshing)
{
    return !isMuted && !isRefreshing;
}

} // namespace SettingsViewRules
