// SPDX-License-Identifier: MIT
#include "settings_views.h"

#include "wifi_monitor.h"

namespace {

// Offers the settings rules to QML with typed lists and values in place of variants, keeping no
// state of its own. A preferred machine arrives as a text and a flag, which this helper folds into
// the optional that SettingsViewRules expects. The flag alone decides: when it is false the text
// is ignored, and when it is true even an empty text counts as a preference.
std::optional<QString> optionalMachine(const QString &machine, bool hasMachine)
{
    return hasMachine ? std::optional(machine) : std::nullopt;
}

} // namespace

QList<double> SettingsViews::pollingIntervalOptions()
{
    // The braces hold a pair of iterators, not two values, so the list copies the whole range.
    return {WiFiMonitor::pollingIntervalOptions.begin(), WiFiMonitor::pollingIntervalOptions.end()};
}

double SettingsViews::sliderUpperEnd(const QList<double> &options) const
{
    return SettingsViewRules::sliderUpperEnd(options.size());
}

int SettingsViews::sliderPosition(const QList<double> &options, double pollingInterval) const
{
    return SettingsViewRules::sliderPosition(options, pollingInterval);
}

double SettingsViews::intervalAtPosition(const QList<double> &options, double position) const
{
    // An absent result becomes 0, so callers can tell it from a real interval only as long as 0
    // isn't itself an option.
    return SettingsViewRules::intervalAtPosition(options, position).value_or(0);
}

QString SettingsViews::pickerSelectionText(const QList<SpeedTestServerOption> &servers, const QString &preferredMachine,
                                           bool hasPreferredMachine) const
{
    return SettingsViewRules::pickerSelectionText(servers, optionalMachine(preferredMachine, hasPreferredMachine));
}

QList<SettingsViewRules::ServerEntry> SettingsViews::serverEntries(const QList<SpeedTestServerOption> &servers,
                                                                   const QString &preferredMachine,
                                                                   bool hasPreferredMachine) const
{
    return SettingsViewRules::serverEntries(servers, optionalMachine(preferredMachine, hasPreferredMachine));
}

bool SettingsViews::isServerPickerEnabled(bool isMuted, bool isRefreshing, int serverCount) const
{
    // The caller passes a count instead of the list; 0 or less disables the picker.
    return SettingsViewRules::isServerPickerEnabled(isMuted, isRefreshing, serverCount);
}

bool SettingsViews::isRefreshEnabled(bool isMuted, bool isRefreshing) const
{
    return SettingsViewRules::isRefreshEnabled(isMuted, isRefreshing);
}
