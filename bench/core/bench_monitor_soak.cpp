// SPDX-License-Identifier: MIT
// Weeks in the tray, in a few minutes: the monitor runs 100,000 refresh cycles
// (default; a count may be given) on a clock that moves 2.5 s per cycle, over
// fake providers that answer through the event loop as the real ones do, with
// network switches and offline spells, periodic and on-demand scans, address
// lookups, server-list refreshes, speed tests and pauses that cancel the work
// in flight, and the real preferences file flushed every 30 s of that clock.
// Prints resident memory and open descriptors at the start, after warm-up (a
// tenth of the run, and at least until every bounded history is full) and at
// the end.
#include "soak_footprint.h"

#include "settings_preferences_store.h"
#include "timestamp.h"
#include "wifi_monitor.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr int networkCount = 40;
constexpr int cyclesPerNetwork = 50;
constexpr int cyclesPerSpeedTest = 2000;

/** What the fake world looks like now: the clock and the network in range (-1: none). */
struct World
{
    QDateTime now = Timestamp::referenceDate().addYears(25);
    int network = 0;
};

/** Suspends until the next turn of the event loop, as a reply or a worker's result would. */
QCoro::Task<> nextTurn()
{
    const auto none = 0ms;
    QCoro::Task<> waiting = QCoro::sleepFor(none);
    co_await waiting;
}

WiFiSnapshot sampleOf(const World &world)
{
    if (world.network < 0)
        return placeholderSnapshot(world.now);
    const int network = world.network;
    return WiFiSnapshot{
        .capturedAt = world.now,
        .interfaceName = u"wlan0"_s,
        .networkName = u"Network %1"_s.arg(network),
        .bssid = u"02:00:00:00:%1:01"_s.arg(network, 2, 16, QChar(u'0')),
        .localIPAddress = u"10.%1.0.20"_s.arg(network),
        .routerAddress = u"10.%1.0.1"_s.arg(network),
        .bandLabel = network % 2 ? u"5 GHz"_s : u"2.4 GHz"_s,
        .channelLabel = QString::number(network % 2 ? 36 + 4 * (network % 8) : 1 + network % 11),
        .phyLabel = u"802.11ac"_s,
        .linkRateMbps = 400 + network,
        .snr = 30 + world.now.time().second() % 10,
        .signalDBm = -55 - world.now.time().second() % 10,
        .noiseDBm = -95,
        .qualityScore = 80,
        .pingMS = 2.5 + network % 5,
        .status = ConnectionStatus::Good,
        .statusDescription = u"Good link"_s,
    };
}

WiFiChannelTrafficScan scanOf(const World &world)
{
    WiFiChannelTrafficScan scan;
    for (int row = 0; row < 12; ++row) {
        const qint64 channel = row < 6 ? 1 + (row + world.network) % 11 : 36 + 4 * ((row + world.network) % 8);
        scan.channels.append({row < 6 ? WiFiBand::TwoPointFourGHz : WiFiBand::FiveGHz, channel, 1 + row % 3, -40 - row,
                              -50 - row});
    }
    return scan;
}

QList<MLabServer> servers()
{
    QList<MLabServer> list;
    for (const char *machine : {"mlab1-par02", "mlab2-fra05", "mlab3-ams08"}) {
        const QString name = QString::fromLatin1(machine);
        list.append({name, MLabLocation{u"FR"_s, u"Paris"_s},
                     {u"wss://"_s + name + u"/ndt/v7/download?access_token=x"_s,
                      u"wss://"_s + name + u"/ndt/v7/upload?access_token=x"_s}});
    }
    return list;
}

WiFiMonitorProviders providersFor(std::shared_ptr<World> world)
{
    WiFiMonitorProviders providers;
    providers.sample = [world]() -> QCoro::Task<WiFiSnapshot> {
        QCoro::Task<> turn = nextTurn();
        co_await turn;
        co_return sampleOf(*world);
    };
    providers.scanChannelTraffic = [world] { return scanOf(*world); };
    providers.scanChannelTrafficOnDemand = [world]() -> QCoro::Task<WiFiChannelTrafficScan> {
        QCoro::Task<> turn = nextTurn();
        co_await turn;
        co_return scanOf(*world);
    };
    providers.externalIPAddress = [world]() -> QCoro::Task<std::optional<QString>> {
        QCoro::Task<> turn = nextTurn();
        co_await turn;
        // Now and then the services cannot be reached.
        if (world->now.time().minute() % 10 == 0)
            co_return std::nullopt;
        co_return u"203.0.113.%1"_s.arg(world->network + 1);
    };
    providers.fetchLocateResults = []() -> QCoro::Task<LocateResult> {
        QCoro::Task<> turn = nextTurn();
        co_await turn;
        co_return servers();
    };
    providers.runSpeedTest = [world](std::optional<MLabServer> server, SpeedTestProgressHandler onProgress,
                                     CancellationToken) -> QCoro::Task<SpeedTestStatus> {
        const QString name = server ? displayName(*server) : u"nearest"_s;
        onProgress({SpeedTestProgress::Phase::Download, std::nullopt, std::nullopt, name});
        QCoro::Task<> turn = nextTurn();
        co_await turn;
        onProgress({SpeedTestProgress::Phase::Upload, 93.5, std::nullopt, name});
        QCoro::Task<> secondTurn = nextTurn();
        co_await secondTurn;
        co_return SpeedTestStatus::completed({world->now, 93.5, 18.25, name, u"Measurement Lab"_s, std::nullopt});
    };
    return providers;
}

void drainEvents()
{
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
}

/** One refresh cycle of the soak, with whatever else happens around cycle `cycle`. */
void runCycle(int cycle, World &world, WiFiMonitor &monitor, SettingsPreferencesStore &store)
{
    world.now = world.now.addMSecs(2500);
    if (cycle % cyclesPerNetwork == 0) {
        // Every seventh switch leaves the network range for a while.
        const int switchNumber = cycle / cyclesPerNetwork;
        world.network = switchNumber % 7 == 0 ? -1 : switchNumber % networkCount;
    }
    monitor.requestRefresh();
    if (cycle % 997 == 0) {
        // A pause while the cycle waits for its sample: the cycle is cancelled.
        monitor.setEnabled(false);
        drainEvents();
        monitor.setEnabled(true);
    }
    if (cycle % 500 == 0)
        monitor.refreshChannelTraffic();
    if (cycle % cyclesPerSpeedTest == 0) {
        monitor.requestSpeedTestServerRefresh();
        monitor.startSpeedTest();
    }
    drainEvents();
    if (cycle % 12 == 0)
        store.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int cycles = argc > 1 ? QByteArray(argv[1]).toInt() : 100'000;
    // Warm-up lasts until every bounded history is full: the speed-test history, the
    // slowest, and every network's profile (each is met within two rounds of switches, some
    // switches being offline spells); only growth after that is growth that lasts.
    const int cyclesToFill = qMax(cyclesPerSpeedTest * int(speedTestHistoryLength), 2 * networkCount * cyclesPerNetwork);
    const int warmUpCycles = qMin(qMax(cycles / 10, cyclesToFill), cycles / 2);

    QTemporaryDir directory;
    auto store = std::shared_ptr<SettingsPreferencesStore>(
        SettingsPreferencesStore::atPath(directory.filePath(u"pelorin.conf"_s)));
    auto world = std::make_shared<World>();
    WiFiMonitor monitor({store, false, providersFor(world), [world] { return world->now; }});
    drainEvents();

    const ProcessFootprint start = ProcessFootprint::now();
    ProcessFootprint warm;
    QElapsedTimer timer;
    timer.start();
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        runCycle(cycle, *world, monitor, *store);
        if (cycle == warmUpCycles)
            warm = ProcessFootprint::now();
    }
    const double seconds = double(timer.elapsed()) / 1000;
    const ProcessFootprint end = ProcessFootprint::now();

    std::printf("monitor soak: %d refresh cycles (%.1f days at 2.5 s; warm-up %d cycles%s) in %.1f s, %.1f us per cycle; "
                "%lld profiles, %lld speed tests kept, the file %lld bytes\n",
                cycles, cycles * 2.5 / 86400, warmUpCycles,
                warmUpCycles < cyclesToFill ? ", too short to fill every history" : "", seconds, seconds * 1e6 / cycles,
                qint64(monitor.networkProfiles().size()), qint64(monitor.speedTestHistory().size()),
                qint64(QFileInfo(store->fileName()).size()));
    return reportFootprints(start, warm, end) ? 0 : 1;
}
