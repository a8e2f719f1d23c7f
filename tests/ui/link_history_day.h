// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QString>

/** The day `writeLinkHistoryDay` writes: its end, the offline hour and the network change. */
struct LinkHistoryDay
{
    QDateTime end;
    QDateTime offlineFrom;
    QDateTime offlineUntil;
    QDateTime changeToCafeAt;
    QDateTime changeBackHomeAt;
};

/**
 * Writes 24 hours of made-up link history ending at `end` to the file at
 * `path`, as the app would: "Home" with a signal that dips in the evening,
 * an hour offline, and two hours on "Cafe" (weaker) in the afternoon.
 */
LinkHistoryDay writeLinkHistoryDay(const QString &path, const QDateTime &end);
