// SPDX-License-Identifier: MIT
#pragma once

#include "demo_providers.h"
#include "endpoint_settings.h"

#include <QList>
#include <QObject>
#include <QSslCertificate>

#include <memory>
#include <optional>

class AutostartEntry;
class LocationAuthorizer;
class PanelHost;
class PanelViewState;
class PanelWindow;
class PreferencesStore;
class TrayIcon;
class WiFiMonitor;

/** How the desktop app is put together. */
struct DesktopSessionOptions
{
    /** Run on simulated sources in this scenario instead of the real ones. */
    std::optional<DemoScenario> demo;
    /** Where state persists; the user's store (or the demo's own file) when none is given. */
    std::shared_ptr<PreferencesStore> preferencesStore;
    /** Locate and the speed test against these instead (a test's loopback M-Lab), also in the demo. */
    std::optional<EndpointSettings> speedTestEndpoints;
    /** Trusted beside the system's CAs for the speed test (`--ca-file`); certificates are still verified. */
    QList<QSslCertificate> additionalCACertificates;
    /** The link history's file; the user's (or the demo's own) when none is given. */
    std::optional<QString> linkHistoryPath;
};

/**
 * The running tray app: one monitor and one location authorizer for the
 * whole run, the panel that shows them, and the tray icon that opens it.
 * With a tray, nothing of the panel exists until it is first opened; without
 * one the panel opens at once as a normal window.
 */
class DesktopSession : public QObject
{
    Q_OBJECT

public:
    explicit DesktopSession(DesktopSessionOptions options, QObject *parent = nullptr);
    ~DesktopSession() override;

    [[nodiscard]] WiFiMonitor &monitor() { return *m_monitor; }
    [[nodiscard]] LocationAuthorizer &locationAuthorizer() { return *m_locationAuthorizer; }
    /** The panel's window, built now if it is not (a hidden panel is built on its first open). */
    [[nodiscard]] PanelWindow &panel();
    /** When the panel exists: built on opening, released a while after hiding. */
    [[nodiscard]] PanelHost &panelHost() { return *m_panelHost; }
    /** What the panel showed, kept across its releases. */
    [[nodiscard]] PanelViewState &panelViewState() { return *m_panelViewState; }
    /** Starting Pelorin at login: the settings' switch. */
    [[nodiscard]] AutostartEntry &startAtLogin() { return *m_startAtLogin; }
    /** Brings the panel up with the focus shown: next to the tray icon, or the window raised. */
    void openPanel();
    /** Null when the desktop has no tray. */
    [[nodiscard]] TrayIcon *trayIcon() { return m_trayIcon.get(); }

private:
    std::unique_ptr<WiFiMonitor> m_monitor;
    std::unique_ptr<LocationAuthorizer> m_locationAuthorizer;
    std::unique_ptr<AutostartEntry> m_startAtLogin;
    std::unique_ptr<PanelViewState> m_panelViewState;
    std::unique_ptr<PanelHost> m_panelHost;
    std::unique_ptr<TrayIcon> m_trayIcon;
};
