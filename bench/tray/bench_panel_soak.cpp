// SPDX-License-Identifier: MIT
// The panel opened and closed 1,000 times (default; a count may be given) on a
// real X server, as a tray click opens it, over the demo's live monitor: each
// time it is shown, drawn and hidden again. Prints resident memory and open
// descriptors at the start, after warm-up and at the end. Needs a display:
//   xvfb-run -a build/bench/tray/bench_panel_soak
#include "soak_footprint.h"

#include "demo_providers.h"
#include "location_authorizer.h"
#include "panel_window.h"
#include "wifi_monitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <cstdio>

namespace {

/** Runs the event loop until `window` has drawn a frame, or `limitMS` have passed; true when it drew. */
bool waitForFrame(QQuickWindow &window, int limitMS)
{
    QEventLoop loop;
    bool hasDrawn = false;
    const auto drawn = QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        hasDrawn = true;
        loop.quit();
    });
    QTimer::singleShot(limitMS, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(drawn);
    return hasDrawn;
}

void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // The renderer the app draws with unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication application(argc, argv);
    const int openings = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const int warmUpOpenings = qMax(1, openings / 10);

    WiFiMonitor monitor({std::make_shared<InMemoryPreferencesStore>(), true, demoProviders(DemoScenario::Live), {}});
    LocationAuthorizer locationAuthorizer(std::make_unique<AlwaysAuthorizedLocationSource>(), std::nullopt, {});
    PanelWindow panel(&monitor, &locationAuthorizer, PanelWindow::Mode::Popover);
    if (!panel.contentView()) {
        std::fprintf(stderr, "the panel did not load\n");
        return 1;
    }
    const QRect trayIcon(1200, 0, 24, 24);
    runEventsFor(200);

    ProcessFootprint start;
    ProcessFootprint warm;
    int undrawn = 0;
    QElapsedTimer timer;
    timer.start();
    for (int opening = 0; opening <= openings; ++opening) {
        panel.showAt(trayIcon);
        if (!waitForFrame(panel, 2000))
            ++undrawn;
        runEventsFor(20);
        panel.hide();
        runEventsFor(10);
        // Opening 0 loads what the first showing needs; the footprint starts after it.
        if (opening == 0)
            start = ProcessFootprint::now();
        if (opening == warmUpOpenings)
            warm = ProcessFootprint::now();
    }
    const ProcessFootprint end = ProcessFootprint::now();

    std::printf("panel soak: %d openings in %.1f s on %s, %d without a frame drawn\n", openings,
                double(timer.elapsed()) / 1000, qPrintable(QGuiApplication::platformName()), undrawn);
    return reportFootprints(start, warm, end) && undrawn == 0 ? 0 : 1;
}
