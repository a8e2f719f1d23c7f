// SPDX-License-Identifier: MIT
#include "demo_speed_test.h"

#include "string_table.h"

#include <QCoroTimer>

#include <QDateTime>

#include <chrono>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using Phase = SpeedTestProgress::Phase;

constexpr double locatingSeconds = 1.5;
constexpr double transferSeconds = 9;
constexpr double uploadStart = locatingSeconds + transferSeconds;
constexpr double uploadFailsAfterSeconds = 3.5;
/** The engine reports progress at this pace; so does the demo. */
constexpr std::chrono::milliseconds reportInterval{250};

struct DemoMachine
{
    QString machine;
    QString city;
    QString country;
    double downloadMbps;
    double uploadMbps;
};

// Order matters: the first entry is the default server and the fallback for unknown machines, so
// the list must not be empty.
const QList<DemoMachine> &demoMachines()
{
    static const QList<DemoMachine> machines{
        {u"mlab1-demo01.pelorin-demo.invalid"_s, u"Demo Server Amsterdam"_s, u"NL"_s, 286.4, 41.7},
        {u"mlab2-demo02.pelorin-demo.invalid"_s, u"Demo Server Frankfurt"_s, u"DE"_s, 248.9, 38.2},
        {u"mlab1-demo03.pelorin-demo.invalid"_s, u"Demo Server Paris"_s, u"FR"_s, 201.5, 35.6},
    };
    return machines;
}

DemoMachine machineOf(const MLabServer &server)
{
    for (const DemoMachine &machine : demoMachines()) {
        if (machine.machine == server.machine)
            return machine;
    }
    // An unlisted machine borrows the first entry's speeds, while the name shown still comes from
    // the server passed in.
    return demoMachines().constFirst();
}

/** A transfer's running figure `elapsed` seconds in: a quick climb to `settled`, with a little wobble. */
double runningFigure(double settled, double elapsed)
{
    const double climb = 1 - std::exp(-elapsed / 1.1);
    const double wobble = 0.025 * std::sin(elapsed * 2.3) + 0.012 * std::sin(elapsed * 5.9 + 1);
    // Scaling the wobble by the climb makes the figure start at exactly 0. After 9 s a settled
    // 286.4 gives about 291.0, so results end near the table's value, not on it.
    return settled * (climb + wobble * climb);
}

// Parameters are taken by value because the coroutine's frame must own them across each wait.
QCoro::Task<SpeedTestStatus> runDemoSpeedTest(std::optional<MLabServer> server, SpeedTestProgressHandler onProgress,
                                              DemoSpeedTestOptions options, CancellationToken cancellation)
{
    const MLabServer chosen = server.value_or(demoSpeedTestServers().constFirst());
    double seconds = 0;
    for (;;) {
        const auto moment = demoSpeedTestAt(seconds, chosen, options.outcome);
        if (const auto *end = std::get_if<SpeedTestStatus>(&moment))
            co_return *end;
        // The first report goes out at 0 s, before any wait; cancellation is noticed only after a
        // wait, up to 250 ms later.
        onProgress(std::get<SpeedTestProgress>(moment));
        QCoro::Task<> tick = QCoro::sleepFor(reportInterval);
        co_await tick;
        // Nobody waits for the result any more; a held run would otherwise tick on for good.
        if (cancellation.isCancelled())
            co_return SpeedTestStatus::failed(Strings::text(Strings::speedTestUploadStopped));
        // Pace speeds up simulated time, not the reports: at pace 1 a full run takes 78 waits, at
        // pace 4 only 20.
        seconds += std::chrono::duration<double>(reportInterval).count() * options.pace;
        // A hold before the end repeats the same moment until the run is cancelled.
        if (options.holdAtSeconds)
            seconds = std::min(seconds, *options.holdAtSeconds);
    }
}

} // namespace

QList<MLabServer> demoSpeedTestServers()
{
    QList<MLabServer> servers;
    for (const DemoMachine &machine : demoMachines()) {
        const QString host = u"ndt-"_s + machine.machine;
        servers.append(MLabServer{
            .machine = machine.machine,
            .location = MLabLocation{.country = machine.country, .city = machine.city},
            .urls = {.downloadPath = u"wss://%1/ndt/v7/download?access_token=demo"_s.arg(host),
                     .uploadPath = u"wss://%1/ndt/v7/upload?access_token=demo"_s.arg(host)},
        });
    }
    return servers;
}

std::variant<SpeedTestProgress, SpeedTestStatus> demoSpeedTestAt(double seconds, const MLabServer &server,
                                                                 DemoSpeedTestOutcome outcome)
{
    if (seconds < locatingSeconds)
        return SpeedTestProgress{.phase = Phase::Locating};

    const DemoMachine machine = machineOf(server);
    const QString name = displayName(server);
    const double downloadElapsed = seconds - locatingSeconds;
    if (downloadElapsed < transferSeconds) {
        // The first report of a phase names the server before anything is measured.
        const std::optional<double> figure
            = downloadElapsed > 0 ? std::optional(runningFigure(machine.downloadMbps, downloadElapsed)) : std::nullopt;
        return SpeedTestProgress{.phase = Phase::Download, .downloadMbps = figure, .serverName = name};
    }

    // Fixed at its 9 s value, so the download figure stands still during the upload and equals the
    // one in the result.
    const double downloadMbps = runningFigure(machine.downloadMbps, transferSeconds);
    const double uploadElapsed = seconds - uploadStart;
    // Tested before the upload and completion branches, so even a clock that jumps past 19.5 s
    // still ends in failure.
    if (outcome == DemoSpeedTestOutcome::FailsDuringUpload && uploadElapsed >= uploadFailsAfterSeconds)
        return SpeedTestStatus::failed(Strings::text(Strings::speedTestUploadStopped));
    if (uploadElapsed < transferSeconds) {
        const std::optional<double> figure
            = uploadElapsed > 0 ? std::optional(runningFigure(machine.uploadMbps, uploadElapsed)) : std::nullopt;
        return SpeedTestProgress{
            .phase = Phase::Upload, .downloadMbps = downloadMbps, .uploadMbps = figure, .serverName = name};
    }

    return SpeedTestStatus::completed(SpeedTestSnapshot{
        .testedAt = QDateTime::currentDateTimeUtc(),
        .downloadMbps = downloadMbps,
        .uploadMbps = runningFigure(machine.uploadMbps, transferSeconds),
        .serverName = name,
        .providerName = Strings::text(Strings::speedTestProvider),
    });
}

void addDemoSpeedTestProviders(WiFiMonitorProviders &providers, DemoSpeedTestOptions options)
{
    providers.fetchLocateResults = [options]() -> QCoro::Task<LocateResult> {
        // As long as a quick answer from Locate takes.
        const auto answer = std::chrono::milliseconds(qint64(300 / std::max(options.pace, 0.001)));
        QCoro::Task<> waiting = QCoro::sleepFor(answer);
        co_await waiting;
        co_return demoSpeedTestServers();
    };
    // Not a coroutine itself: it copies the options into the run's own frame, so the run does not
    // depend on this function object staying alive.
    providers.runSpeedTest = [options](std::optional<MLabServer> server, SpeedTestProgressHandler onProgress,
                                       CancellationToken cancellation) {
        return runDemoSpeedTest(std::move(server), std::move(onProgress), options, std::move(cancellation));
    };
}
