// SPDX-License-Identifier: MIT
// The settings screen's pictures for panel_screenshots: folded, unfolded, with a refresh failure,
// and paused, each light and dark.
#include "settings_screenshots.h"

#include "demo_providers.h"
#include "panel_harness.h"
#include "panel_screenshots.h"
#include "preferences_store.h"
#include "settle.h"
#include "wifi_monitor.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

using namespace Qt::StringLiterals;

namespace {

enum class SettingsLook { Folded, Unfolded, RefreshFailed, Paused };

/** Three documentation-style machines in plausible places, the second one chosen. */
QList<MLabServer> sampleServers()
{
    const auto server = [](const QString &machine, const QString &city, const QString &country) {
        MLabServer record;
        record.machine = machine;
        record.location = MLabLocation{.country = country, .city = city};
        record.urls = {u"wss://%1/ndt/v7/download"_s.arg(machine), u"wss://%1/ndt/v7/upload"_s.arg(machine)};
        return record;
    };
    return {server(u"mlab1-ams08.example.org"_s, u"Amsterdam"_s, u"NL"_s),
            server(u"mlab2-fra05.example.org"_s, u"Frankfurt"_s, u"DE"_s),
            server(u"mlab1-lhr07.example.org"_s, u"London"_s, u"GB"_s)};
}

bool render(SettingsLook look, const char *name, bool isDark, const PictureSink &sink)
{
    WiFiMonitorOptions options;
    options.preferencesStore = std::make_shared<InMemoryPreferencesStore>();
    options.autoStart = false;
    options.providers = demoProviders(DemoScenario::Excellent);
    options.providers.fetchLocateResults = []() -> QCoro::Task<LocateResult> {
        co_return SpeedTestError{u"M-Lab could not find a nearby test server."_s};
    };
    WiFiMonitor monitor(std::move(options));
    monitor.applySpeedTestServers(sampleServers());
    monitor.setPreferredSpeedTestServerMachine(u"mlab2-fra05.example.org"_s);
    if (look == SettingsLook::RefreshFailed)
        monitor.requestSpeedTestServerRefresh();
    monitor.setEnabled(look != SettingsLook::Paused);
    monitor.stopPolling();

    PanelHarness panel;
    if (!panel.load(monitor, {{u"isDarkAppearance"_s, isDark}}))
        return false;
    panel.view.show();
    QMetaObject::invokeMethod(panel.root(), "showScreen", Q_ARG(QVariant, u"settings"_s));
    if (look == SettingsLook::Unfolded)
        panel.item(u"settingsView"_s)->setProperty("isServerListExpanded", true);
    // Past the screen spring, the unfolding and the first colour animations.
    runEventLoopFor(sink.settleMS + 300);

    const QString fileName = u"settings-%1-%2.png"_s.arg(QLatin1StringView(name), isDark ? u"dark"_s : u"light"_s);
    return sink.take(panel, fileName);
}

} // namespace

bool renderSettingsScreenshots(const PictureSink &sink)
{
    const std::pair<SettingsLook, const char *> looks[] = {
        {SettingsLook::Folded, "folded"},
        {SettingsLook::Unfolded, "unfolded"},
        {SettingsLook::RefreshFailed, "refresh-failed"},
        {SettingsLook::Paused, "paused"},
    };
    bool isComplete = true;
    for (const auto &[look, name] : looks) {
        for (const bool isDark : {false, true}) {
            if (!(sink.isLightAndMonitoringOnly && (isDark || look == SettingsLook::Paused)))
                isComplete = render(look, name, isDark, sink) && isComplete;
        }
    }
    return isComplete;
}
