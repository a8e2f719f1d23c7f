// SPDX-License-Identifier: MIT
#include "tray_icon.h"

#include "panel_host.h"
#include "panel_placement.h"
#include "string_table.h"
#include "symbols.h"
#include "tray_icon_choice.h"
#include "wifi_monitor.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPalette>

TrayIcon::TrayIcon(WiFiMonitor *monitor, PanelHost *panel, QObject *parent)
    : QObject(parent)
    , m_monitor(monitor)
    , m_panel(panel)
    , m_menu(std::make_unique<QMenu>())
{
    m_menu->addAction(Strings::text(Strings::trayOpen), this, &TrayIcon::openPanel);
    m_menu->addAction(Strings::text(Strings::footerQuit), qApp, &QCoreApplication::quit);
    m_icon.setContextMenu(m_menu.get());
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::handleActivation);
    connect(m_monitor, &WiFiMonitor::isEnabledChanged, this, &TrayIcon::updateIcon);
    updateIcon();
    m_icon.show();
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::updateIcon()
{
    const TrayIconChoice choice = trayIconChoice(m_monitor->isEnabled(), [](const QString &name) {
        return !Symbols::icon(name).isNull();
    });
    // Like a template image: one colour, the one the desktop uses for text on its panels.
    const QColor color = QApplication::palette().color(QPalette::WindowText);
    QIcon icon;
    if (!choice.imageName.isEmpty()) {
        for (const int scale : {1, 2})
            icon.addPixmap(Symbols::tinted(choice.imageName, QSize(trayIconSizePixels, trayIconSizePixels), color, scale));
    }
    m_icon.setIcon(icon);
    m_icon.setToolTip(choice.accessibleText.isEmpty() ? QApplication::applicationDisplayName() : choice.accessibleText);
}

void TrayIcon::openPanel()
{
    m_panel->showAt(panelAnchor(m_icon.geometry(), QCursor::pos()), PanelWindow::OpenedBy::Keyboard);
}

void TrayIcon::handleActivation(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger)
        return;
    m_panel->toggleAt(panelAnchor(m_icon.geometry(), QCursor::pos()));
}
