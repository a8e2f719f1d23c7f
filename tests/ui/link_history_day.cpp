// SPDX-License-Identifier: MIT
#include "link_history_day.h"

#include "link_history_database.h"

#include <cmath>

using namespace Qt::StringLiterals;

LinkHistoryDay writeLinkHistoryDay(const QString &path, const QDateTime &end)
{
    const QDateTime endMinute = QDateTime::fromSecsSinceEpoch(end.toSecsSinceEpoch() / 60 * 60, Qt::UTC);
    const QDateTime start = endMinute.addDays(-1);
    const LinkHistoryDay day{
        .end = endMinute,
        .offlineFrom = start.addSecs(5 * 3600),
        .offlineUntil = start.addSecs(6 * 3600),
        .changeToCafeAt = start.addSecs(14 * 3600),
        .changeBackHomeAt = start.addSecs(16 * 3600),
    };
    QList<LinkMinute> minutes;
    for (QDateTime minuteStart = start; minuteStart < endMinute; minuteStart = minuteStart.addSecs(60)) {
        const qint64 minuteIndex = start.secsTo(minuteStart) / 60;
        const bool isOffline = minuteStart >= day.offlineFrom && minuteStart < day.offlineUntil;
        const bool isCafe = minuteStart >= day.changeToCafeAt && minuteStart < day.changeBackHomeAt;
        LinkMinute minute{.minuteStart = minuteStart, .sampleCount = 24};
        if (isOffline) {
            minute.offlineShare = 1;
            minutes.append(minute);
            continue;
        }
        minute.networkName = isCafe ? u"Cafe"_s : u"Home"_s;
        // A slow swing over the day with a dip in the evening hours, and a weaker cafe router.
        const double swing = 6 * std::sin(minuteIndex / 1440.0 * 2 * M_PI) - (minuteIndex > 1080 ? 8 : 0);
        const double signalDBm = (isCafe ? -68 : -52) + swing;
        const double jitter = 2 + (minuteIndex % 7);
        minute.signalDBm = {signalDBm - jitter, signalDBm, signalDBm + jitter / 2};
        minute.noiseDBm = {-93, -91, -89};
        minute.snrDB = {signalDBm + 91 - jitter, signalDBm + 91, signalDBm + 91 + jitter / 2};
        minute.linkRateMbps = {isCafe ? 144.0 : 433.0, isCafe ? 180.0 : 700.0, isCafe ? 217.0 : 866.0};
        minute.pingMS = {1.5, isCafe ? 18.0 : 3.0, isCafe ? 60.0 : 12.0};
        minute.meanQualityScore = isCafe ? 55 : 85;
        minute.bandLabel = isCafe ? u"2.4 GHz"_s : u"5 GHz"_s;
        minute.channelLabel = isCafe ? u"6"_s : u"36"_s;
        minutes.append(minute);
    }
    const auto database = LinkHistoryDatabase::openForWriting(path);
    if (database)
        database->append(minutes);
    return day;
}
