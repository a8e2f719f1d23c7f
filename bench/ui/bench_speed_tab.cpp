// SPDX-License-Identifier: MIT
// What the Internet Speed tab costs while a multi-gigabit loopback test runs: the same test with the
// panel open on the tab (software scene graph) and with no panel at all, in turns. Prints the CPU
// the panel adds beyond the engine's own work, the longest stall of the UI thread's event loop, and
// resident memory before the test, at its end and 10 s later.
//   build/bench/ui/bench_speed_tab [rounds]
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    QTextStream out(stdout);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2;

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
