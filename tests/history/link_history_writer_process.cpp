// SPDX-License-Identifier: MIT
// A process that writes hours of link history as fast as it can, for tst_link_history_crash_safety:
// before each hour it says "writing <n>", after it "wrote <n> <microseconds>", where n counts the
// hours in the file, so that a test killing it knows what the file may hold.
#include "link_history_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    auto database = LinkHistoryDatabase::openForWriting(QString::fromLocal8Bit(argv[1]));
    if (!database)
        return 1;
    qint64 hours = database->minuteCount() / 60;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    for (;;) {
        QList<LinkMinute> hour;
        for (int minute = 0; minute < 60; ++minute) {
            const double signalDBm = -40 - (hours + minute) % 40;
            hour.append(LinkMinute{
                .minuteStart = start.addSecs((hours * 60 + minute) * 60),
                .networkName = QStringLiteral("Home"),
                .sampleCount = 24,
                .signalDBm = {signalDBm - 3, signalDBm, signalDBm + 2},
                .noiseDBm = {-92, -91.5, -90},
                .linkRateMbps = {433, 520.25, 866},
                .pingMS = {1.5, 3.25, 12},
                .meanQualityScore = 81.5,
                .bandLabel = QStringLiteral("5 GHz"),
                .channelLabel = QStringLiteral("36"),
            });
        }
        std::printf("writing %lld\n", qlonglong(hours + 1));
        std::fflush(stdout);
        QElapsedTimer timer;
        timer.start();
        if (!database->append(hour))
            return 1;
        ++hours;
        std::printf("wrote %lld %lld\n", qlonglong(hours), qlonglong(timer.nsecsElapsed() / 1000));
        std::fflush(stdout);
    }
}
