// SPDX-License-Identifier: MIT
#include "speed_test_view_support.h"

#include "speed_test_view_rules.h"

using namespace Qt::StringLiterals;

SpeedTestViewSupport::SpeedTestViewSupport(QObject *parent)
    : QObject(parent)
{
}

QVariantMap SpeedTestViewSupport::testNow(const SpeedTestStatus &status) const
{
    const SpeedTestViewRules::TestNowView view = SpeedTestViewRules::testNowView(status);
    return {
        {u"subtitle"_s, view.subtitle},
        {u"runButtonLabel"_s, view.runButtonLabel},
        {u"isRunButtonEnabled"_s, view.isRunButtonEnabled},
        {u"showsSpeedTiles"_s, view.showsSpeedTiles},
        {u"downloadText"_s, view.downloadText},
        {u"uploadText"_s, view.uploadText},
        {u"progressMessage"_s, view.progressMessage},
        {u"serverSummary"_s, view.serverSummary},
        {u"failureMessage"_s, view.failureMessage},
    };
}

QString SpeedTestViewSupport::serverLabel(const QVariant &preferredMachine, const QVariantList &servers) const
{
    QList<SpeedTestServerOption> options;
    options.reserve(servers.size());
    for (const QVariant &server : servers)
        options.append(server.value<SpeedTestServerOption>());
    const std::optional<QString> machine
        = preferredMachine.isNull() || !preferredMachine.isValid() ? std::nullopt : std::optional(preferredMachine.toString());
    return SpeedTestViewRules::speedTestServerLabel(machine, options);
}

QVariantList SpeedTestViewSupport::historyRows(const QVariantList &history) const
{
    QList<SpeedTestSnapshot> snapshots;
    snapshots.reserve(history.size());
    for (const QVariant &snapshot : history)
        snapshots.append(snapshot.value<SpeedTestSnapshot>());
    QVariantList rows;
    for (const SpeedTestViewRules::HistoryRow &row : SpeedTestViewRules::historyRows(snapshots)) {
        rows.append(QVariantMap{
            {u"dateText"_s, row.dateText},
            {u"dateToolTip"_s, row.dateToolTip},
            {u"networkText"_s, row.networkText},
            {u"downloadText"_s, row.downloadText},
            {u"uploadText"_s, row.uploadText},
            {u"serverName"_s, row.serverName},
            {u"serverToolTip"_s, row.serverToolTip},
        });
    }
    return rows;
}

QString SpeedTestViewSupport::historyHeader(const QString &title) const
{
    return SpeedTestViewRules::historyHeader(title);
}

QString SpeedTestViewSupport::formatMbps(double mbps) const
{
    return SpeedTestViewRules::formatMbps(mbps);
}
