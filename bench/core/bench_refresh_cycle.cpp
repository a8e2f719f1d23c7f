// SPDX-License-Identifier: MIT
// What one refresh cycle costs the monitor beside the providers, with 1 and
// with 1,000 remembered networks, and how many bytes an hour of monitoring
// at the 1 s interval writes to the preferences file.
#include "settings_preferences_store.h"
#include "timestamp.h"
#include "wifi_monitor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

WiFiSnapshot sampleAt(const QDateTime &capturedAt)
{
    return WiFiSnapshot{
        .capturedAt = capturedAt,
        .interfaceName = u"wlan0"_s,
        .networkName = u"Home"_s,
        .bssid = u"aa:bb:cc:00:00:01"_s,
        .localIPAddress = u"192.168.1.20"_s,
        .routerAddress = u"192.168.1.1"_s,
        .bandLabel = u"5 GHz"_s,
        .channelLabel = u"Ch 36"_s,
        .phyLabel = u"802.11ac"_s,
        .linkRateMbps = 866,
        .snr = 35,
        .signalDBm = -60,
        .noiseDBm = -95,
        .qualityScore = 90,
        .pingMS = 2.5,
        .status = ConnectionStatus::Excellent,
        .statusDescription = u"Fast link, 3 ms to 192.168.1.1"_s,
    };
}

/** `count` networks with full histories and recommendations, as after long use. */
QByteArray storedProfiles(int count)
{
    NetworkProfileMap profiles;
    for (int i = 0; i < count; ++i) {
        WiFiNetworkProfile profile{.identifier = {u"Network %1"_s.arg(i), u"02:00:00:00:%1:%2"_s.arg(qint64(i / 256), 2, 16, QChar(u'0')).arg(qint64(i % 256), 2, 16, QChar(u'0'))},
                                   .lastSeenAt = Timestamp::fromSecondsSinceReferenceDate(800000000 + i)};
        for (int sample = 0; sample < metricHistoryLength; ++sample)
            profile.metricHistory.append(sampleAt(QDateTime::currentDateTimeUtc()), metricHistoryLength);
        profile.recommendedChannels = {profile.lastSeenAt, {{u"2.4 GHz"_s, {1, 6}}, {u"5 GHz"_s, {36, 40}}}};
        profiles.insert(profileKey(profile.identifier), profile);
    }
    return *encodeNetworkProfiles(profiles);
}

struct Setup
{
    QTemporaryDir directory;
    std::shared_ptr<SettingsPreferencesStore> store;
    std::shared_ptr<QDateTime> clock = std::make_shared<QDateTime>(Timestamp::referenceDate().addYears(25));
    std::unique_ptr<WiFiMonitor> monitor;

    explicit Setup(int profileCount)
    {
        const QString path = directory.filePath(u"pelorin.conf"_s);
        {
            QSettings seed(path, QSettings::IniFormat);
            if (profileCount > 0)
                seed.setValue(u"networkProfiles"_s, storedProfiles(profileCount));
        }
        store = std::shared_ptr<SettingsPreferencesStore>(SettingsPreferencesStore::atPath(path));
        WiFiMonitorProviders providers;
        providers.sample = [clock = clock]() -> QCoro::Task<WiFiSnapshot> { co_return sampleAt(*clock); };
        providers.scanChannelTraffic = [] {
            return WiFiChannelTrafficScan{{{WiFiBand::TwoPointFourGHz, 6, 2, -40, -55}, {WiFiBand::FiveGHz, 36, 1, -50, -50}}, std::nullopt};
        };
        providers.externalIPAddress = []() -> QCoro::Task<std::optional<QString>> { co_return u"203.0.113.7"_s; };
        providers.fetchLocateResults = []() -> QCoro::Task<LocateResult> { co_return QList<MLabServer>{}; };
        monitor = std::make_unique<WiFiMonitor>(
            WiFiMonitorOptions{store, false, providers, [clock = clock] { return *clock; }});
    }

    /** One tick at the 1 s interval; fake providers answer at once, so the cycle runs to its end. */
    void tick()
    {
        *clock = clock->addSecs(1);
        monitor->requestRefresh();
    }
};

/** Nanoseconds of one refresh cycle: the median over rounds of `cycles` cycles each. */
double medianNanosecondsPerCycle(std::vector<double> rounds)
{
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

double nanosecondsForCycles(Setup &setup, int cycles)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < cycles; ++i)
        setup.tick();
    return double(timer.nsecsElapsed()) / cycles;
}

struct HourOfWrites
{
    qint64 bytes = 0;
    int flushes = 0;
    double flushMilliseconds = 0;
};

/** An hour at the 1 s interval; the store flushes every 30 s (or after every write, unbatched). */
HourOfWrites hourOfWrites(int profileCount, bool isBatched)
{
    Setup setup(profileCount);
    HourOfWrites hour;
    QElapsedTimer flushTimer;
    for (int second = 1; second <= 3600; ++second) {
        setup.tick();
        if (!isBatched || second % 30 == 0) {
            flushTimer.start();
            setup.store->flush();
            hour.flushMilliseconds += double(flushTimer.nsecsElapsed()) / 1e6;
            hour.bytes += QFileInfo(setup.store->fileName()).size();
            ++hour.flushes;
        }
    }
    hour.flushMilliseconds /= hour.flushes;
    return hour;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int cycles = 2000;
    const int rounds = 21;

    // Rounds alternate between the two set-ups so that a busy machine weighs on both alike.
    Setup oneProfile(1);
    Setup thousandProfiles(1000);
    nanosecondsForCycles(oneProfile, 200);
    nanosecondsForCycles(thousandProfiles, 200);
    std::vector<double> oneRounds;
    std::vector<double> thousandRounds;
    for (int round = 0; round < rounds; ++round) {
        oneRounds.push_back(nanosecondsForCycles(oneProfile, cycles));
        thousandRounds.push_back(nanosecondsForCycles(thousandProfiles, cycles));
    }
    const double one = medianNanosecondsPerCycle(oneRounds);
    const double thousand = medianNanosecondsPerCycle(thousandRounds);
    std::printf("refresh cycle bookkeeping, 1 profile:      %8.2f us\n", one / 1000);
    std::printf("refresh cycle bookkeeping, 1000 profiles:  %8.2f us\n", thousand / 1000);
    std::printf("ratio 1000/1:                              %8.2f\n", thousand / one);

    for (int profiles : {1, 1000}) {
        const HourOfWrites batched = hourOfWrites(profiles, true);
        std::printf("one hour at 1 s, %4d profile(s), flush every 30 s: %10lld bytes in %d writes (%.2f ms per flush)\n",
                    profiles, static_cast<long long>(batched.bytes), batched.flushes, batched.flushMilliseconds);
    }
    const HourOfWrites unbatched = hourOfWrites(1, false);
    std::printf("one hour at 1 s,    1 profile(s), write at every change: %10lld bytes in %d writes\n",
                static_cast<long long>(unbatched.bytes), unbatched.flushes);
    return 0;
}
