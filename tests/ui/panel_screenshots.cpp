// SPDX-License-Identifier: MIT
// Renders the panel in its representative states to PNG files for review, and
// counts the pixels that changed against an earlier rendering:
// panel_screenshots <output directory> [--compare <earlier output directory>]
#include "panel_screenshots.h"

#include "panel_harness.h"
#include "preferences_store.h"
#include "settle.h"
#include "settings_screenshots.h"
#include "speed_test_screenshots.h"
#include "wifi_monitor.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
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

/** Which control, if any, has the keyboard focus in the picture (its ring, tooltip or definition shows). */
struct KeyboardFocus
{
    /** Object names from the root down to the control; empty for no focus. */
    QStringList path;
};

bool render(const Scenario &scenario, bool isDark, bool isPaused, const QDir &outputDirectory,
            const KeyboardFocus &focus = {})
{
    WiFiMonitorOptions options;
    options.preferencesStore = std::make_shared<InMemoryPreferencesStore>();
    options.autoStart = false;
    options.providers = demoProviders(scenario.scenario);
    if (scenario.adjustProviders)
        scenario.adjustProviders(options.providers);
    WiFiMonitor monitor(std::move(options));

    // A day's worth of samples is not needed; enough for the charts to show their shape.
    for (int sample = 0; sample < 24; ++sample)
        waitFor(&monitor, &WiFiMonitor::historyChanged, [&monitor] { monitor.requestRefresh(); });
    runEventLoopFor(50); // lets the external address lookup of the first sample land
    monitor.setEnabled(!isPaused);

    PanelHarness panel;
    QVariantMap properties = scenario.rootProperties;
    properties.insert(u"isDarkAppearance"_s, isDark);
    if (!panel.load(monitor, properties))
        return false;
    panel.view.show();
    QString focusName;
    if (!focus.path.isEmpty()) {
        QQuickItem *target = panel.root();
        for (const QString &name : focus.path)
            target = target ? panel.item(name, target) : nullptr;
        if (!target)
            return false;
        target->forceActiveFocus(Qt::TabFocusReason);
        focusName = u"-focus-"_s + focus.path.join(u'-');
    }
    // Past the colour animations of the first frames and the tooltip delay.
    runEventLoopFor(900);

    const QString fileName = u"panel-%1-%2-%3%4.png"_s.arg(QLatin1StringView(scenario.name),
                                                           isDark ? u"dark"_s : u"light"_s,
                                                           isPaused ? u"paused"_s : u"enabled"_s, focusName);
    return savePicture(panel.view, outputDirectory, fileName);
}

/**
 * Prints, for each picture of `current` that `earlier` also has, how many
 * pixels differ. Tells whether every picture could be compared.
 */
bool compareWith(const QDir &current, const QDir &earlier)
{
    bool isComplete = true;
    const QStringList names = current.entryList({u"*.png"_s}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (!earlier.exists(name)) {
            std::printf("%-52s new\n", qPrintable(name));
            continue;
        }
        const QImage now = QImage(current.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        const QImage before = QImage(earlier.filePath(name)).convertToFormat(QImage::Format_ARGB32);
        if (now.isNull() || before.isNull()) {
            std::printf("%-52s unreadable\n", qPrintable(name));
            isComplete = false;
            continue;
        }
        if (now.size() != before.size()) {
            std::printf("%-52s size %dx%d, was %dx%d\n", qPrintable(name), now.width(), now.height(),
                        before.width(), before.height());
            continue;
        }
        qint64 changed = 0;
        for (int y = 0; y < now.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(now.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(before.constScanLine(y));
            for (int x = 0; x < now.width(); ++x)
                changed += a[x] != b[x] ? 1 : 0;
        }
        const qint64 total = qint64(now.width()) * now.height();
        std::printf("%-52s %7lld of %7lld pixels changed (%.3f%%)\n", qPrintable(name), static_cast<long long>(changed),
                    static_cast<long long>(total), 100.0 * double(changed) / double(total));
    }
    return isComplete;
}

} // namespace

bool savePicture(QQuickWindow &window, const QDir &outputDirectory, const QString &fileName)
{
    const QString path = outputDirectory.filePath(fileName);
    if (!window.grabWindow().save(path))
        return false;
    std::printf("%s\n", qPrintable(path));
    return true;
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool isComparing = arguments.size() == 4 && arguments.at(2) == u"--compare"_s;
    if (arguments.size() != 2 && !isComparing) {
        std::fprintf(stderr, "usage: panel_screenshots <output directory> [--compare <earlier output directory>]\n");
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
    // From the keyboard: a metric's definition opened by focus, and a copy button's ring and tooltip.
    const Scenario excellent = scenarios[0];
    isComplete = render(excellent, false, false, outputDirectory, {{u"tile_latency"_s, u"metricTitle"_s}}) && isComplete;
    isComplete = render(excellent, true, false, outputDirectory, {{u"address_local"_s, u"copyButton"_s}}) && isComplete;

    // The Channel Traffic tab in its states, and a bar telling its numbers to the keyboard.
    const QList<Scenario> channelScenarios = channelTrafficScenarios();
    for (const Scenario &scenario : channelScenarios) {
        for (const bool isDark : {false, true}) {
            for (const bool isPaused : {false, true})
                isComplete = render(scenario, isDark, isPaused, outputDirectory) && isComplete;
        }
    }
    isComplete = render(channelScenarios.first(), false, false, outputDirectory, {{u"channelChart"_s}})
        && isComplete;

    isComplete = renderSettingsScreenshots(outputDirectory) && isComplete;
    isComplete = renderSpeedTestScreenshots(outputDirectory) && isComplete;

    if (isComparing)
        isComplete = compareWith(outputDirectory, QDir(arguments.at(3))) && isComplete;
    return isComplete ? 0 : 1;
}
