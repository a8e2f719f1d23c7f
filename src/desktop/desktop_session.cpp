// SPDX-License-Identifier: MIT
#include "desktop_session.h"

#include "app_identity.h"
#include "autostart_entry.h"
#include "default_providers.h"
#include "demo_preferences.h"
#include "endpoint_settings.h"
#include "interface_setting.h"
#include "link_history_chart_item.h"
#include "link_history_paths.h"
#include "link_history_writer.h"
#include "location_authorizer.h"
#include "location_settings.h"
#include "panel_host.h"
#include "panel_view_state.h"
#include "panel_window.h"
#include "settings_preferences_store.h"
#include "tray_icon.h"
#include "wifi_monitor.h"

#include <QApplication>
#include <QSettings>
#include <QSystemTrayIcon>

using namespace Qt::StringLiterals;

namespace {

// Turns the session's options into the monitor's in dependent steps: the preferences store first,
// then the base providers, then the additions to them. It also points the charts at the history
// file, so calling it has an effect beyond its return value.
WiFiMonitorOptions monitorOptions(const DesktopSessionOptions &options)
{
    WiFiMonitorOptions monitorOptions;
    monitorOptions.autoStart = true;
    monitorOptions.preferencesStore = options.preferencesStore;
    // A store handed in wins, even in the demo. The pointer must be set by the end of this block,
    // because the retention lookup below dereferences it.
    if (!monitorOptions.preferencesStore) {
        monitorOptions.preferencesStore = options.demo ? SettingsPreferencesStore::atPath(demoPreferencesPath())
                                                       : SettingsPreferencesStore::forCurrentUser();
    }
    if (options.demo) {
        monitorOptions.providers = demoProviders(*options.demo);
    } else {
        QSettings settings;
        EndpointSettings endpoints = EndpointSettings::load(settings);
        // The certificates from the options are appended to those loaded from the settings, so
        // both sets apply.
        endpoints.additionalCACertificates += options.additionalCACertificates;
        monitorOptions.providers = defaultProviders(endpoints, pinnedInterfaceSetting(settings));
    }
    // This has to follow the branch above, which assigns the whole providers object and would
    // discard anything added earlier. The same holds for the history providers below.
    if (options.speedTestEndpoints)
        addSpeedTestProviders(monitorOptions.providers, *options.speedTestEndpoints);

    // The demo keeps a history of its own, so that its made-up link never mixes with the real one.
    const QString historyPath = options.linkHistoryPath.value_or(
        options.demo ? LinkHistoryPaths::demoFile() : LinkHistoryPaths::userFile());
    // The stored number passes through retentionDays() before the writer gets it.
    const int retentionDays = LinkHistoryPaths::retentionDays(
        monitorOptions.preferencesStore->number(QString::fromLatin1(PreferenceKey::linkHistoryRetentionDays)));
    addLinkHistoryProviders(monitorOptions.providers, std::make_shared<LinkHistoryWriter>(historyPath, retentionDays));
    // The panel's charts read the same file.
    LinkHistoryChartItem::setHistoryPath(historyPath);
    return monitorOptions;
}

} // namespace

// The monitor is built from the options before the body runs, so the panel host and tray icon can
// be given pointers to finished objects.
DesktopSession::DesktopSession(DesktopSessionOptions options, QObject *parent)
    : QObject(parent)
    , m_monitor(std::make_unique<WiFiMonitor>(monitorOptions(options)))
    , m_locationAuthorizer(makeLocationAuthorizer())
    , m_startAtLogin(std::make_unique<AutostartEntry>(AppIdentity::applicationId(), AutostartEntry::commandForThisExecutable()))
{
    // Asked once: the same answer picks the panel's mode, the quit behaviour and whether an icon
    // exists, so the three always agree. A tray that appears later does not change a running
    // session.
    const bool hasTray = QSystemTrayIcon::isSystemTrayAvailable();
    // The view state has to exist before the host, which receives a plain pointer to it. Being
    // declared earlier in the class, it is also destroyed later.
    m_panelViewState = std::make_unique<PanelViewState>();
    m_panelHost = std::make_unique<PanelHost>(m_monitor.get(), m_locationAuthorizer.get(),
                                              hasTray ? PanelWindow::Mode::Popover : PanelWindow::Mode::StandaloneWindow,
                                              m_startAtLogin.get(), m_panelViewState.get());
    if (hasTray) {
        // The tray keeps the app alive; hiding the panel must not end it.
        QApplication::setQuitOnLastWindowClosed(false);
        m_trayIcon = std::make_unique<TrayIcon>(m_monitor.get(), m_panelHost.get());
    } else {
        QApplication::setQuitOnLastWindowClosed(true);
        m_panelHost->showWindow();
    }
}

// The tray and the panel go before the monitor and the authorizer they read.
DesktopSession::~DesktopSession()
{
    // The icon goes first because it was given a pointer to the panel host.
    m_trayIcon.reset();
    m_panelHost.reset();
}

PanelWindow &DesktopSession::panel()
{
    return m_panelHost->ensureWindow();
}

void DesktopSession::openPanel()
{
    // The icon is missing exactly when no tray was found at construction, and the panel is then a
    // standalone window.
    if (m_trayIcon) {
        m_trayIcon->openPanel();
        return;
    }
    m_panelHost->showWindow();
}
