// SPDX-License-Identifier: MIT
#pragma once

#include "mlab_server.h"
#include "settings_view_rules.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>

/**
 * What the settings screen asks of C++: the five polling intervals and the
 * rules of its slider and server picker (SettingsViewRules), over the
 * monitor's values as the screen is handed them. A preferred machine comes
 * as its name and whether there is one (none: the nearest server).
 */
class SettingsViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /** The intervals the slider offers, in seconds, shortest first. */
    Q_PROPERTY(QList<double> pollingIntervalOptions READ pollingIntervalOptions CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QList<double> pollingIntervalOptions();

    Q_INVOKABLE double sliderUpperEnd(const QList<double> &options) const;
    Q_INVOKABLE int sliderPosition(const QList<double> &options, double pollingInterval) const;
    /** The interval to write for a slider position; 0 when there is none (no options). */
    Q_INVOKABLE double intervalAtPosition(const QList<double> &options, double position) const;

    Q_INVOKABLE QString pickerSelectionText(const QList<SpeedTestServerOption> &servers, const QString &preferredMachine,
                                            bool hasPreferredMachine) const;
    /** The unfolded list: "Nearest server", then one entry per server. */
    Q_INVOKABLE QList<SettingsViewRules::ServerEntry> serverEntries(const QList<SpeedTestServerOption> &servers,
                                                                    const QString &preferredMachine,
                                                                    bool hasPreferredMachine) const;
    Q_INVOKABLE bool isServerPickerEnabled(bool isMuted, bool isRefreshing, int serverCount) const;
    Q_INVOKABLE bool isRefreshEnabled(bool isMuted, bool isRefreshing) const;
};

/** The unfolded list as QML reads it: a sequence of serverEntry values. */
struct ServerEntryListForeign
{
    Q_GADGET
    QML_ANONYMOUS
    QML_FOREIGN(QList<SettingsViewRules::ServerEntry>)
    QML_SEQUENTIAL_CONTAINER(SettingsViewRules::ServerEntry)
};
