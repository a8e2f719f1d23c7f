// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>

#include <optional>

/** What choosing among the computer's Wi-Fi adapters needs to know of each one. */
struct WiFiAdapterState
{
    /** The interface's system name, for example wlan0. */
    QString name;
    /** Up and not blocked by rfkill. */
    bool isPoweredOn = false;
    /** Associated with a network. */
    bool isConnected = false;

    friend bool operator==(const WiFiAdapterState &, const WiFiAdapterState &) = default;
};

/**
 * The adapter to watch, as an index into `adapters` (in the system's order).
 * A pinned name wins and is never replaced by another adapter: nothing when
 * no adapter has that name. Otherwise the first connected adapter, else the
 * first powered on, else the first; nothing when there is none. A laptop
 * with a second card (a USB dongle, one kept for monitoring) so shows the
 * link the user is actually on.
 */
[[nodiscard]] std::optional<qsizetype> chooseWiFiAdapter(const QList<WiFiAdapterState> &adapters,
                                                         const QString &pinnedName = {});
