// SPDX-License-Identifier: MIT
// Renders the panel in its representative states to PNG files for review:
// panel_screenshots <output directory>
#include "demo_providers.h"
#include "location_authorizer.h"
#include "panel_window.h"
#include "preferences_store.h"
#include "wifi_monitor.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

/** Runs `trigger`, then the event loop until `signal` fires (perhaps within `trigger`) or 2 s pass. */
template<typename Sender, typename Signal, typename Trigger>
bool waitFor(Sender *sender, Signal signal, Trigger trigger)
{
    bool hasFired = false;
    QEventLoop loop;
    const auto connection = QObject::connect(sender, signal, &loop, [&] {
        hasFired = true;
        loop.quit();
    });
    trigger();
    if (!hasFired) {
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QObject::disconnect(connection);
    return hasFired;
}

void settle(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Scenario
{
    const char *name;
    DemoScenario scenario;
};

bool render(const Scenario &scenario, bool isDark, bool isPaused, const QDir &outputDirectory)
{
    WiFiMonitorOptions options;
    options.preferencesStore = std::make_shared<InMemoryPreferencesStore>();
    options.autoStart = false;
    options.providers = demoProviders(scenario.scenario);
    WiFiMonitor monitor(std::move(options));

    // A day's worth of samples is not needed; enough for the charts to show their shape.
    for (int sample = 0; sample < 24; ++sample)
        waitFor(&monitor, &WiFiMonitor::historyChanged, [&monitor] { monitor.requestRefresh(); });
    settle(50); // lets the external address lookup of the first sample land
    monitor.setEnabled(!isPaused);

    LocationAuthorizer authorizer;
    QQuickView view;
    preparePanelEngine(*view.engine());
    view.setResizeMode(QQuickView::SizeViewToRootObject);
    view.setInitialProperties({
        {u"monitor"_s, QVariant::fromValue<QObject *>(&monitor)},
        {u"locationAuthorizer"_s, QVariant::fromValue<QObject *>(&authorizer)},
        {u"isDarkAppearance"_s, isDark},
    });
    view.setSource(QUrl(u"qrc:/qt/qml/Pelorin/ContentView.qml"_s));
    if (view.status() != QQuickView::Ready)
        return false;
    view.show();
    settle(300);

    const QString fileName = u"panel-%1-%2-%3.png"_s.arg(QLatin1StringView(scenario.name),
                                                         isDark ? u"dark"_s : u"light"_s,
                                                         isPaused ? u"paused"_s : u"enabled"_s);
    const QString path = outputDirectory.filePath(fileName);
    if (!view.grabWindow().save(path))
        return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    if (application.arguments().size() != 2) {
        std::fprintf(stderr, "usage: panel_screenshots <output directory>\n");
        return 2;
    }
    QDir outputDirectory(application.arguments().at(1));
    if (!outputDirectory.mkpath(u"."_s)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(outputDirectory.path()));
        return 1;
    }

    const Scenario scenarios[] = {
        {"excellent", DemoScenario::Excellent},
        {"offline", DemoScenario::Offline},
        {"no-adapter", DemoScenario::NoAdapter},
        {"adapter-not-found", DemoScenario::PinnedAdapterMissing},
        {"no-latency", DemoScenario::NoLatency},
        {"long-name", DemoScenario::LongName},
    };
    bool isComplete = true;
    for (const Scenario &scenario : scenarios) {
        for (const bool isDark : {false, true}) {
            for (const bool isPaused : {false, true})
                isComplete = render(scenario, isDark, isPaused, outputDirectory) && isComplete;
        }
    }
    return isComplete ? 0 : 1;
}
