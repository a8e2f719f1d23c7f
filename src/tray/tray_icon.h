// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include "tray_icon_look.h"

#include <memory>

class PanelHost;
class QMenu;
class WiFiMonitor;

/**
 * Pelorin's item in the system tray: a monochrome icon that follows the
 * paused state and reads on dark and light trays; a click opens or closes
 * the panel next to it. Its menu opens the panel from the keyboard ("Open
 * Pelorin") and quits.
 */
class TrayIcon : public QObject
{
    Q_OBJECT

public:
    TrayIcon(WiFiMonitor *monitor, PanelHost *panel, QObject *parent = nullptr);
    ~TrayIcon() override;

    [[nodiscard]] QSystemTrayIcon &systemTrayIcon() { return m_icon; }
    /** Opens the panel next to the icon with the focus shown, as the menu's "Open Pelorin" does. */
    void openPanel();
    /** How the desktop's tray took the icon. */
    [[nodiscard]] TrayProtocol protocol() const { return m_protocol; }

private:
    void updateIcon();
    void handleActivation(QSystemTrayIcon::ActivationReason reason);

    WiFiMonitor *m_monitor;
    PanelHost *m_panel;
    QSystemTrayIcon m_icon;
    std::unique_ptr<QMenu> m_menu;
    TrayProtocol m_protocol;
};
