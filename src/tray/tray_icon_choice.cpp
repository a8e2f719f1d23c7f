// SPDX-License-Identifier: MIT
#include "tray_icon_choice.h"

#include "string_table.h"

using namespace Qt::StringLiterals;

// Asks hasImage about candidate names in order and takes the first that exists. The paused choice
// keeps its text even without an image; the monitoring choice leaves it empty, and the tooltip
// then shows the application name.
TrayIconChoice trayIconChoice(bool isEnabled, const std::function<bool(const QString &)> &hasImage)
{
    if (!isEnabled) {
        const QString pausedSymbol = u"paused"_s;
        return {hasImage(pausedSymbol) ? pausedSymbol : QString(), Strings::text(Strings::accessibilityMonitoringPaused)};
    }
    for (const QString &name : {u"tray"_s, u"logo"_s, u"monitoring"_s}) {
        if (hasImage(name))
            return {name, QString()};
    }
    return {};
}
