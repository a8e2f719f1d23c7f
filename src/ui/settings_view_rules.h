// SPDX-License-Identifier: MIT
#pragma once

#include "mlab_server.h"

#include <QList>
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
    QString title;
    /** Absent for the nearest server. */
    std::optional<QString> machine;
    bool isSelected = false;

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
