// SPDX-License-Identifier: MIT
#pragma once

#include "mlab_server.h"
#include "speed_test_records.h"
#include "speed_test_view_rules.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>

/**
 * The Internet Speed tab's view rules for QML: each call turns the
 * monitor's current values into the texts the tab shows, in the current
 * locale. Stateless.
 */
class SpeedTestViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** The Test Now sub-tab: subtitle, button, tiles, progress, summary, failure. */
    Q_INVOKABLE SpeedTestViewRules::TestNowView testNow(const SpeedTestStatus &status) const;
    /** The footnote's server: the chosen one when listed, else the nearest. */
    Q_INVOKABLE QString serverLabel(const QString &preferredMachine, bool hasPreferredMachine,
                                    const QList<SpeedTestServerOption> &servers) const;
    /** The history table's rows, newest first, from the monitor's displayed history. */
    Q_INVOKABLE QList<SpeedTestViewRules::HistoryRow> historyRows(const QList<SpeedTestSnapshot> &history) const;
    Q_INVOKABLE QString historyHeader(const QString &title) const;
    Q_INVOKABLE QString formatMbps(double mbps) const;
};

/** The history table as QML reads it: a sequence of speedTestHistoryRow values. */
struct HistoryRowListForeign
{
    Q_GADGET
    QML_ANONYMOUS
    QML_FOREIGN(QList<SpeedTestViewRules::HistoryRow>)
    QML_SEQUENTIAL_CONTAINER(SpeedTestViewRules::HistoryRow)
};
