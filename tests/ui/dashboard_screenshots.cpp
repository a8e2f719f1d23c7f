// SPDX-License-Identifier: MIT
// The dashboard's and the Channel Traffic tab's states for scripts/screenshots and the fit check:
// a demo monitor with a few samples taken, the panel over it, and keyboard focus where a picture
// shows it.
#include "panel_screenshots.h"

#include "panel_harness.h"
#include "preferences_store.h"
#include "settle.h"
#include "wifi_monitor.h"

#include <QEventLoop>
#include <QQuickItem>
#include <QTimer>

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

bool render(const Scenario &scenario, bool isDark, bool isPaused, const PictureSink &sink,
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
    runEventLoopFor(sink.settleMS);

    const QString fileName = u"panel-%1-%2-%3%4.png"_s.arg(QLatin1StringView(scenario.name),
                                                           isDark ? u"dark"_s : u"light"_s,
                                                           isPaused ? u"paused"_s : u"enabled"_s, focusName);
    return sink.take(panel, fileName);
}

/** Each scenario light and dark, monitoring and paused (or light and monitoring only, as the sink asks). */
bool renderEach(const QList<Scenario> &scenarios, const PictureSink &sink)
{
    bool isComplete = true;
    for (const Scenario &scenario : scenarios) {
        for (const bool isDark : {false, true}) {
            for (const bool isPaused : {false, true}) {
                if (sink.isLightAndMonitoringOnly && (isDark || isPaused))
                    continue;
                isComplete = render(scenario, isDark, isPaused, sink) && isComplete;
            }
        }
    }
    return isComplete;
}

} // namespace

bool renderDashboardScreenshots(const PictureSink &sink)
{
    const QList<Scenario> scenarios = {
        {"excellent", DemoScenario::Excellent},
        {"offline", DemoScenario::Offline},
        {"no-adapter", DemoScenario::NoAdapter},
        {"adapter-not-found", DemoScenario::PinnedAdapterMissing},
        {"no-latency", DemoScenario::NoLatency},
        {"long-name", DemoScenario::LongName},
    };
    bool isComplete = renderEach(scenarios, sink);
    if (sink.isLightAndMonitoringOnly)
        return isComplete;
    // From the keyboard: a metric's definition opened by focus, and a copy button's ring and tooltip.
    const Scenario &excellent = scenarios.first();
    isComplete = render(excellent, false, false, sink, {{u"tile_latency"_s, u"metricTitle"_s}}) && isComplete;
    isComplete = render(excellent, true, false, sink, {{u"address_local"_s, u"copyButton"_s}}) && isComplete;
    return isComplete;
}

bool renderChannelTrafficScreenshots(const PictureSink &sink)
{
    const QList<Scenario> scenarios = channelTrafficScenarios();
    bool isComplete = renderEach(scenarios, sink);
    if (!sink.isLightAndMonitoringOnly)
        isComplete = render(scenarios.first(), false, false, sink, {{u"channelChart"_s}}) && isComplete;
    return isComplete;
}
