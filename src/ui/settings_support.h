// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

/**
 * What the settings screen asks of C++: the five polling intervals and the
 * rules of its slider and server picker (SettingsViewRules), taking the
 * monitor's values as QML hands them over.
 */
class SettingsSupport : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsRules)
    QML_SINGLETON
    /** The intervals the slider offers, in seconds, shortest first. */
    Q_PROPERTY(QVariantList pollingIntervalOptions READ pollingIntervalOptions CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] static QVariantList pollingIntervalOptions();

    // `options` are the intervals in seconds, as a JavaScript array.
    Q_INVOKABLE double sliderUpperEnd(const QVariantList &options) const;
    Q_INVOKABLE int sliderPosition(const QVariantList &options, double pollingInterval) const;
    /** The interval to write for a slider position; undefined when there is none. */
    Q_INVOKABLE QVariant intervalAtPosition(const QVariantList &options, double position) const;

    /** `servers` as the monitor lists them (SpeedTestServerOption values); `preferredMachine` a text or null. */
    Q_INVOKABLE QString pickerSelectionText(const QVariantList &servers, const QVariant &preferredMachine) const;
    /** The unfolded list as `{title, machine, isSelected}` maps; `machine` is null for the nearest server. */
    Q_INVOKABLE QVariantList serverEntries(const QVariantList &servers, const QVariant &preferredMachine) const;
    Q_INVOKABLE bool isServerPickerEnabled(bool isMuted, bool isRefreshing, int serverCount) const;
    Q_INVOKABLE bool isRefreshEnabled(bool isMuted, bool isRefreshing) const;
};
