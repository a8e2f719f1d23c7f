// SPDX-License-Identifier: MIT
// How long the Channel Traffic tab takes from a click on a band button to the new bars on
// screen, with the software scene graph on the offscreen platform: the click, the bindings
// (the chart laid out again in C++, 11 or 25 bars made), the polish and the rendered frame.
// bench_channel_band_switch [rounds]
#include "demo_providers.h"
#include "panel_harness.h"
#include "preferences_store.h"
#include "settle.h"
#include "wifi_monitor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace Qt::StringLiterals;

namespace {

/** CPU time of this thread: what the switch costs the UI thread, whatever else the machine runs. */
double threadCpuMS()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Figures
{
    double medianMS;
    double p90MS;
    double slowestMS;
};

Figures summarise(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), times.at(times.size() * 9 / 10), times.last()};
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    const int rounds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 100;

    WiFiMonitorOptions options;
    options.preferencesStore = std::make_shared<InMemoryPreferencesStore>();
    options.autoStart = false;
    options.providers = demoProviders(DemoScenario::Excellent);
    WiFiMonitor monitor(std::move(options));
    monitor.requestRefresh();
    runEventLoopFor(200); // the first sample and its scan

    PanelHarness panel;
    QQuickView &view = panel.view;
    if (!panel.load(monitor, {{u"isDarkAppearance"_s, false}, {u"activeDashboardTab"_s, u"channelTraffic"_s}}))
        return 1;
    if (!panel.showAndWait())
        return 1;
    // Not polling (never started): the only other frames are the footer ring's.
    runEventLoopFor(1000);

    QQuickItem *root = panel.root();
    QQuickItem *barArea = panel.item(u"barArea"_s);
    const WiFiBand bands[] = {WiFiBand::FiveGHz, WiFiBand::TwoPointFourGHz};
    const QString buttons[] = {u"band_FiveGHz"_s, u"band_TwoPointFourGHz"_s};
    QList<double> toFrame[2];
    QList<double> cpuToFrame[2];
    for (int round = 0; round < rounds; ++round) {
        const int which = round % 2;
        QQuickItem *button = panel.item(buttons[which]);
        const QPoint center = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        const qsizetype expectedBars = which == 0 ? 25 : 11;

        bool hasSwapped = false;
        QElapsedTimer clock;
        QEventLoop loop;
        const auto connection = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
            if (root->property("selectedChannelBand").toInt() == int(bands[which])) {
                hasSwapped = true;
                loop.quit();
            }
        });
        const double cpuBefore = threadCpuMS();
        clock.start();
        QTest::mouseClick(&view, Qt::LeftButton, {}, center);
        if (!hasSwapped) {
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const double elapsedMS = double(clock.nsecsElapsed()) / 1e6;
        const double cpuMS = threadCpuMS() - cpuBefore;
        QObject::disconnect(connection);
        qsizetype bars = 0;
        for (const QQuickItem *child : barArea->childItems())
            bars += child->objectName().startsWith(u"bar_"_s) ? 1 : 0;
        if (!hasSwapped || bars != expectedBars) {
            std::fprintf(stderr, "round %d: no frame with the %s bars\n", round, qPrintable(label(bands[which])));
            return 1;
        }
        toFrame[which].append(elapsedMS);
        cpuToFrame[which].append(cpuMS);
        runEventLoopFor(40); // let the tab colours settle, as a person would between clicks
    }

    std::printf("click on a band button to the frame with its bars (software renderer, %d rounds; one 60 Hz frame: 16.7 ms)\n",
                rounds);
    for (int which = 0; which < 2; ++which) {
        const Figures wall = summarise(toFrame[which]);
        const Figures cpu = summarise(cpuToFrame[which]);
        std::printf("  to %-8s wall median %.2f ms, p90 %.2f ms, slowest %.2f ms; UI thread CPU median %.2f ms, p90 %.2f ms\n",
                    qPrintable(label(bands[which])), wall.medianMS, wall.p90MS, wall.slowestMS, cpu.medianMS, cpu.p90MS);
    }
    return 0;
}
