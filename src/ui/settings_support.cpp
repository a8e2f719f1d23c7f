// SPDX-License-Identifier: MIT
#include "settings_support.h"

#include "settings_view_rules.h"
#include "wifi_monitor.h"

using namespace Qt::StringLiterals;

namespace {

// Adapts the settings rules to callers that pass lists and optional values as QVariant. The
// helpers here unpack those into typed values, the slider and picker methods hand them to the
// function of the same name in SettingsViewRules, and a result without a value goes back as an
// invalid or null variant. Nothing is stored between calls, so they may come in any order.
QList<SpeedTestServerOption> serverOptions(const QVariantList &values)
{
    QList<SpeedTestServerOption> options;
    options.reserve(values.size());
    for (const QVariant &value : values) {
        // Entries of another type are left out, so the result can be shorter than the input.
        if (value.canConvert<SpeedTestServerOption>())
            options.append(value.value<SpeedTestServerOption>());
    }
    return options;
}

QList<double> seconds(const QVariantList &values)
{
    QList<double> numbers;
    numbers.reserve(values.size());
    for (const QVariant &value : values)
        numbers.append(value.toDouble());
    return numbers;
}

std::optional<QString> optionalText(const QVariant &value)
{
    // Undefined and null from script both mean no preference.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

} // namespace

QVariantList SettingsSupport::pollingIntervalOptions()
{
    QVariantList options;
    for (const double option : WiFiMonitor::pollingIntervalOptions)
        options.append(option);
    return options;
}

double SettingsSupport::sliderUpperEnd(const QVariantList &options) const
{
    return SettingsViewRules::sliderUpperEnd(options.size());
}

int SettingsSupport::sliderPosition(const QVariantList &options, double pollingInterval) const
{
    return SettingsViewRules::sliderPosition(seconds(options), pollingInterval);
}

QVariant SettingsSupport::intervalAtPosition(const QVariantList &options, double position) const
{
    // The optional is empty only for an empty option list; the invalid variant keeps that case
    // apart from an interval of 0.
    const std::optional<double> interval = SettingsViewRules::intervalAtPosition(seconds(options), position);
    return interval ? QVariant(*interval) : QVariant();
}

QString SettingsSupport::pickerSelectionText(const QVariantList &servers, const QVariant &preferredMachine) const
{
    return SettingsViewRules::pickerSelectionText(serverOptions(servers), optionalText(preferredMachine));
}

QVariantList SettingsSupport::serverEntries(const QVariantList &servers, const QVariant &preferredMachine) const
{
    QVariantList entries;
    for (const SettingsViewRules::ServerEntry &entry :
         SettingsViewRules::serverEntries(serverOptions(servers), optionalText(preferredMachine))) {
        // The nearest-server entry holds a nullptr variant, not an invalid one, because QML reads
        // the first as null and the second as undefined.
        entries.append(QVariantMap{
            {u"title"_s, entry.title},
            {u"machine"_s, entry.machine ? QVariant(*entry.machine) : QVariant::fromValue(nullptr)},
            {u"isSelected"_s, entry.isSelected},
        });
    }
    return entries;
}

bool SettingsSupport::isServerPickerEnabled(bool isMuted, bool isRefreshing, int serverCount) const
{
    return SettingsViewRules::isServerPickerEnabled(isMuted, isRefreshing, serverCount);
}

bool SettingsSupport::isRefreshEnabled(bool isMuted, bool isRefreshing) const
{
    return SettingsViewRules::isRefreshEnabled(isMuted, isRefreshing);
}
