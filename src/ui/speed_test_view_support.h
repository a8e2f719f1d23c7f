// SPDX-License-Identifier: MIT
#pragma once

#include "speed_test_records.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

/**
 * The Internet Speed tab's view rules for QML: each call turns the
 * monitor's current values into the texts the tab shows, in the current
 * locale. Stateless.
 */
class SpeedTestViewSupport : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SpeedTestViews)
    QML_SINGLETON

public:
    explicit SpeedTestViewSupport(QObject *parent = nullptr);

    /** The Test Now sub-tab: subtitle, button, tiles, progress, summary, failure (see TestNowView). */
    Q_INVOKABLE QVariantMap testNow(const SpeedTestStatus &status) const;
    /** The footnote's server: the chosen one when listed, else the nearest. */
    Q_INVOKABLE QString serverLabel(const QVariant &preferredMachine, const QVariantList &servers) const;
    /** The history table's rows, newest first, from the monitor's displayed history. */
    Q_INVOKABLE QVariantList historyRows(const QVariantList &history) const;
    Q_INVOKABLE QString historyHeader(const QString &title) const;
    Q_INVOKABLE QString formatMbps(double mbps) const;
};
