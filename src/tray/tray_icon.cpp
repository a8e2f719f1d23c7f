// SPDX-License-Identifier: MIT
#include "tray_icon.h"

#include "panel_host.h"
#include "panel_log.h"
#include "panel_placement.h"
#include "string_table.h"
#include "symbols.h"
#include "tray_icon_choice.h"
#include "tray_icon_image.h"
#include "tray_protocol.h"
#include "wifi_monitor.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

// Ties the tray item to the panel and the monitor. The constructor settles the tray protocol once
// and each redraw reuses it; a change of the monitor's enabled state runs updateIcon again, which
// picks a name, then a look, then sets the image and tooltip. Clicks reach the panel through
// handleActivation as a toggle, while the menu entry goes through openPanel, which shows it as a
// keyboard opening.
TrayIcon::TrayIcon(WiFiMonitor *monitor, PanelHost *panel, QObject *parent)
    : QObject(parent)
    , m_monitor(monitor)
    , m_panel(panel)
    , m_menu(std::make_unique<QMenu>())
    , m_protocol(currentTrayProtocol())
{
    m_menu->addAction(Strings::text(Strings::trayOpen), this, &TrayIcon::openPanel);
    m_menu->addAction(Strings::text(Strings::footerQuit), qApp, &QCoreApplication::quit);
    m_icon.setContextMenu(m_menu.get());
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::handleActivation);
    connect(m_monitor, &WiFiMonitor::isEnabledChanged, this, &TrayIcon::updateIcon);
    updateIcon();
    m_icon.show();
}

// Defined here, where QMenu is a complete type: the header only forward-declares it, and the
// unique_ptr's deleter needs the full definition.
TrayIcon::~TrayIcon() = default;

void TrayIcon::updateIcon()
{
    const TrayIconChoice choice = trayIconChoice(m_monitor->isEnabled(), [](const QString &name) {
        return !Symbols::icon(name).isNull();
    });
    // One colour where the tray tells which, else a glyph that reads on dark and light trays alike.
    const TrayIconLook look = trayIconLook(m_protocol, m_protocol == TrayProtocol::XEmbed ? xembedTrayForeground() : std::nullopt);
    const QIcon icon = trayIconImage(choice.imageName, look);
    m_icon.setIcon(icon);
    m_icon.setToolTip(choice.accessibleText.isEmpty() ? QApplication::applicationDisplayName() : choice.accessibleText);
}

void TrayIcon::openPanel()
{
    m_panel->showAt(panelAnchor(m_icon.geometry(), QCursor::pos()), PanelWindow::OpenedBy::Keyboard);
}

void TrayIcon::handleActivation(QSystemTrayIcon::ActivationReason reason)
{
    qCDebug(lcUi) << "tray icon activated:" << reason;
    // Trigger is the plain click; other reasons, such as a context menu request, must not toggle
    // the panel.
    if (reason != QSystemTrayIcon::Trigger)
        return;
    m_panel->toggleAt(panelAnchor(m_icon.geometry(), QCursor::pos()));
}
