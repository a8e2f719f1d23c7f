// SPDX-License-Identifier: MIT
#include "speed_test_views.h"

SpeedTestViewRules::TestNowView SpeedTestViews::testNow(const SpeedTestStatus &status) const
{
    return SpeedTestViewRules::testNowView(status);
}

QString SpeedTestViews::serverLabel(const QString &preferredMachine, bool hasPreferredMachine,
                                    const QList<SpeedTestServerOption> &servers) const
{
    return SpeedTestViewRules::speedTestServerLabel(hasPreferredMachine ? std::optional(preferredMachine) : std::nullopt,
                                                    servers);
}

QList<SpeedTestViewRules::HistoryRow> SpeedTestViews::historyRows(const QList<SpeedTestSnapshot> &history) const
{
    return SpeedTestViewRules::historyRows(history);
}

QString SpeedTestViews::historyHeader(const QString &title) const
{
    return SpeedTestViewRules::historyHeader(title);
}

QString SpeedTestViews::formatMbps(double mbps) const
{
    return SpeedTestViewRules::formatMbps(mbps);
}
