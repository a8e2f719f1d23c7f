// SPDX-License-Identifier: MIT
// A writer for tst_store_crash_safety: saves generation after generation of
// the store at <path>, starting at <first generation>, as fast as it can,
// until it is killed. It says "ready" once started, then "saving N" right
// before each flush and "saved N <microseconds>" right after it, unbuffered,
// so that the test knows what a kill interrupted and how long a save takes.
#include "network_profile.h"
#include "settings_preferences_store.h"
#include "speed_test_records.h"
#include "timestamp.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

/** A map of `count` networks, each with full histories; every lastSeenAt is the generation. */
NetworkProfileMap profilesOfGeneration(qint64 generation, int count)
{
    NetworkProfileMap profiles;
    for (int network = 0; network < count; ++network) {
        WiFiNetworkProfile profile{.identifier = {QStringLiteral("Network %1").arg(network), std::nullopt}};
        profile.lastSeenAt = Timestamp::fromSecondsSinceReferenceDate(double(generation));
        for (int sample = 0; sample < 36; ++sample) {
            profile.metricHistory.linkRate.append(866.7 + sample);
            profile.metricHistory.snr.append(35);
            profile.metricHistory.signal.append(-60 - sample % 7);
            profile.metricHistory.noise.append(-95);
            profile.metricHistory.ping.append(2.25 + sample / 8.0);
        }
        profiles.insert(profileKey(profile.identifier), profile);
    }
    return profiles;
}

void say(const char *what, qint64 generation = -1, qint64 microseconds = -1)
{
    if (generation < 0)
        std::printf("%s\n", what);
    else if (microseconds < 0)
        std::printf("%s %lld\n", what, static_cast<long long>(generation));
    else
        std::printf("%s %lld %lld\n", what, static_cast<long long>(generation), static_cast<long long>(microseconds));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    qint64 generation = QByteArray(argv[2]).toLongLong();
    const auto store = SettingsPreferencesStore::atPath(path);
    say("ready");
    for (;; ++generation) {
        store->setData(QStringLiteral("networkProfiles"), *encodeNetworkProfiles(profilesOfGeneration(generation, 100)));
        SpeedTestSnapshot result{.testedAt = Timestamp::fromSecondsSinceReferenceDate(double(generation)),
                                 .downloadMbps = double(generation),
                                 .uploadMbps = 20,
                                 .serverName = QStringLiteral("Paris, FR"),
                                 .providerName = QStringLiteral("Measurement Lab")};
        store->setData(QStringLiteral("lastSpeedTest"), *encodeSpeedTestSnapshot(result));
        say("saving", generation);
        QElapsedTimer saving;
        saving.start();
        store->flush();
        say("saved", generation, saving.nsecsElapsed() / 1000);
    }
}
