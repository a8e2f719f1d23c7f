// SPDX-License-Identifier: MIT
// What the Internet Speed tab costs while a multi-gigabit loopback test runs: the same test with the
// panel open on the tab (software scene graph) and with no panel at all, in turns. Prints the CPU
// the panel adds beyond the engine's own work, the longest stall of the UI thread's event loop, and
// resident memory before the test, at its end and 10 s later. With --repeat, the panel stays open on
// the tab while N tests run one after another, each started by a click on the tab's run button, and
// resident memory is read 5 s after each end: the growth from the first test to the last.
//   build/bench/ui/bench_speed_tab [rounds]
//   build/bench/ui/bench_speed_tab --repeat [tests]
#include "process_cpu.h"
#include "stall_meter.h"

#include "default_providers.h"
#include "demo_providers.h"
#include "fixture_tls.h"
#include "panel_harness.h"
#include "preferences_store.h"
#include "wifi_monitor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTextStream>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

double residentMB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

/** The process's own pages (heap, stacks), without the mapped files. */
double ownMB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

QByteArray loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').mid(0, 3).join(' ') : QByteArray();
}

void runFor(std::chrono::milliseconds duration)
{
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec();
}

struct RunFigures
{
    double cpuSeconds = 0;
    double wallSeconds = 0;
    double longestStallMS = 0;
    double downloadMbps = 0;
    double uploadMbps = 0;
    QString status;
};

RunFigures runOneTest(WiFiMonitor &monitor)
{
    StallMeter stalls;
    QElapsedTimer wall;
    const double cpuBefore = processCPUSeconds();
    wall.start();
    monitor.startSpeedTest();
    QEventLoop loop;
    QObject::connect(&monitor, &WiFiMonitor::speedTestStatusChanged, &loop, [&] {
        if (!monitor.speedTestStatus().isRunning())
            loop.quit();
    });
    QTimer::singleShot(90s, &loop, &QEventLoop::quit);
    loop.exec();
    const SpeedTestStatus &status = monitor.speedTestStatus();
    return RunFigures{processCPUSeconds() - cpuBefore, double(wall.nsecsElapsed()) / 1e9, stalls.longestMS(),
                      status.snapshotValue().downloadMbps, status.snapshotValue().uploadMbps,
                      status.kindName() + u' ' + status.messageValue()};
}

/** Tests one after another from the open panel's run button: resident memory after each. */
int repeatFromThePanel(WiFiMonitor &monitor, int tests, QTextStream &out)
{
    PanelHarness panelWindow;
    if (!panelWindow.load(monitor, {{u"activeDashboardTab"_s, u"internetSpeed"_s}}))
        return 1;
    panelWindow.view.show();
    runFor(2s);
    out << "panel open on Internet Speed, load average " << loadAverage() << "; RSS before the first test "
        << residentMB() << " MB (own " << ownMB() << " MB)" << Qt::endl;
    double afterFirst = 0, ownAfterFirst = 0;
    for (int test = 1; test <= tests; ++test) {
        QQuickItem *run = panelWindow.item(u"speedTestRunButton"_s);
        QElapsedTimer enabled;
        enabled.start();
        while ((!run || !run->isEnabled()) && enabled.elapsed() < 10000) {
            runFor(100ms);
            run = panelWindow.item(u"speedTestRunButton"_s);
        }
        if (!run || !run->isEnabled()) {
            out << "test " << test << ": the run button is not there or not enabled" << Qt::endl;
            return 1;
        }
        QEventLoop loop;
        bool started = false;
        const auto connection = QObject::connect(&monitor, &WiFiMonitor::speedTestStatusChanged, &loop, [&] {
            if (monitor.speedTestStatus().isRunning())
                started = true;
            else if (started)
                loop.quit();
        });
        panelWindow.click(run);
        QTimer::singleShot(90s, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(connection);
        const SpeedTestStatus &status = monitor.speedTestStatus();
        runFor(5s);
        const double resident = residentMB(), own = ownMB();
        if (test == 1)
            afterFirst = resident, ownAfterFirst = own;
        out << "test " << test << ": " << status.kindName() << u' ' << status.messageValue() << ", "
            << qRound(status.snapshotValue().downloadMbps) << " / " << qRound(status.snapshotValue().uploadMbps)
            << " Mbit/s; RSS 5 s after the end " << resident << " MB (own " << own << " MB), load " << loadAverage()
            << Qt::endl;
    }
    out << "after test " << tests << " minus after test 1: " << (residentMB() - afterFirst) << " MB resident, "
        << (ownMB() - ownAfterFirst) << " MB own" << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    const bool repeats = argc > 1 && QByteArray(argv[1]) == "--repeat";
    const int rounds = argc > 1 && !repeats ? QString::fromLocal8Bit(argv[1]).toInt() : 2;
    const int repeatedTests = repeats && argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;

    // M-Lab's stand-ins in their own process, as a real server would be.
    QProcess server;
    server.start(QStringLiteral(BENCH_NDT7_FIXTURE), {});
    if (!server.waitForStarted(5000))
        return 1;
    while (server.peek(4096).count('\n') < 2 && server.waitForReadyRead(5000)) {
    }
    const QString locateURL = QString::fromUtf8(server.readLine()).trimmed();

    EndpointSettings endpoints;
    endpoints.locate = QUrl(locateURL);
    endpoints.additionalCACertificates = {FixtureTLS::caCertificate()};
    WiFiMonitorOptions options;
    options.preferencesStore = std::make_shared<InMemoryPreferencesStore>();
    options.providers = demoProviders(DemoScenario::Excellent);
    addSpeedTestProviders(options.providers, endpoints);
    WiFiMonitor monitor(std::move(options));
    runFor(2s); // the first samples and the server list

    if (repeats) {
        const int result = repeatFromThePanel(monitor, repeatedTests, out);
        server.kill();
        server.waitForFinished();
        return result;
    }
    for (int round = 1; round <= rounds; ++round) {
        // The panel open on the tab, then the same test without any panel: the engine's own work.
        RunFigures panel;
        {
            PanelHarness panelWindow;
            if (!panelWindow.load(monitor, {{u"activeDashboardTab"_s, u"internetSpeed"_s}}))
                return 1;
            panelWindow.view.show();
            runFor(2s);
            const double before = residentMB();
            panel = runOneTest(monitor);
            const double atEnd = residentMB();
            runFor(10s);
            const double later = residentMB();
            out << "round " << round << ", panel open: " << panel.status << ", " << qRound(panel.downloadMbps)
                << " / " << qRound(panel.uploadMbps) << " Mbit/s, " << panel.cpuSeconds << " CPU s in "
                << panel.wallSeconds << " s, longest UI stall " << panel.longestStallMS << " ms; RSS before "
                << before << " MB, at the end " << atEnd << " MB, 10 s later " << later << " MB" << Qt::endl;
        }
        runFor(2s);
        const RunFigures engine = runOneTest(monitor);
        out << "round " << round << ", no panel:   " << engine.status << ", " << qRound(engine.downloadMbps) << " / "
            << qRound(engine.uploadMbps) << " Mbit/s, " << engine.cpuSeconds << " CPU s in " << engine.wallSeconds
            << " s, longest UI stall " << engine.longestStallMS << " ms" << Qt::endl;
        out << "round " << round << ": the panel adds " << (panel.cpuSeconds - engine.cpuSeconds) << " CPU s, "
            << 100 * (panel.cpuSeconds / panel.wallSeconds - engine.cpuSeconds / engine.wallSeconds)
            << " % of one core" << Qt::endl;
    }
    server.kill();
    server.waitForFinished();
    return 0;
}
