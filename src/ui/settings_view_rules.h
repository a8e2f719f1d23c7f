// SPDX-License-Identifier: MIT
#pragma once

#include "mlab_server.h"

#include <QList>
#include <QQmlEngine>
#include <QString>

#include <optional>

/**
 * The settings screen's decisions as plain functions over values: where the
 * polling-interval slider stands and what moving it writes, and what the
 * speed-test server picker shows and allows.
 */
namespace SettingsViewRules {

/** The slider's last position: one per option, 0 with fewer than two options. */
[[nodiscard]] double sliderUpperEnd(qsizetype optionCount);

/**
 * Where the slider stands for `pollingInterval`: the first option equal to
 * it, else 0 (an interval that is not an option still shows its own label).
 */
[[nodiscard]] int sliderPosition(const QList<double> &options, double pollingInterval);

/**
 * The interval that moving the slider to `position` writes: the position
 * truncated and clamped into the options; nothing without options.
 */
[[nodiscard]] std::optional<double> intervalAtPosition(const QList<double> &options, double position);

/** One line of the unfolded server list. */
struct ServerEntry
{
    Q_GADGET
    QML_VALUE_TYPE(serverEntry)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString machine READ machineText)
    Q_PROPERTY(bool isNearest READ isNearest)
    Q_PROPERTY(bool isSelected MEMBER isSelected)

public:
    QString title;
    /** Absent for the nearest server. */
    std::optional<QString> machine;
    bool isSelected = false;

    [[nodiscard]] QString machineText() const { return machine.value_or(QString()); }
    [[nodiscard]] bool isNearest() const { return !machine.has_value(); }

    friend bool operator==(const ServerEntry &, const ServerEntry &) = default;
};

/**
 * The picker's text: the name of the first listed server of the preferred
 * machine, else "Nearest server" (nothing preferred, or a machine the list
 * no longer has).
 */
[[nodiscard]] QString pickerSelectionText(const QList<SpeedTestServerOption> &servers,
                                          const std::optional<QString> &preferredMachine);

/**
 * The unfolded list: "Nearest server" first, then every server in list
 * order. An entry is selected when its machine is the preferred one, both
 * absent counting as equal, so a preferred machine the list lacks selects
 * nothing.
 */
[[nodiscard]] QList<ServerEntry> serverEntries(const QList<SpeedTestServerOption> &servers,
                                               const std::optional<QString> &preferredMachine);

/** The picker row and its entries act unless paused, refreshing, or without servers. */
[[nodiscard]] bool isServerPickerEnabled(bool isMuted, bool isRefreshing, qsizetype serverCount);

/** Refresh acts unless paused or already refreshing; an empty list does not stop it. */
[[nodiscard]] bool isRefreshEnabled(bool isMuted, bool isRefreshing);

} // namespace SettingsViewRules
