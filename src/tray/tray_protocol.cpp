// SPDX-License-Identifier: MIT
#include "tray_protocol.h"

#include "x11_atoms.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

// Finds out how the desktop takes a tray icon and, for an embedding X11 tray, which foreground
// colour it publishes. The first answer comes from questions over D-Bus, the second from a chain
// of X server lookups: the tray's selection, the window that owns it, then the colour property on
// that window. A missing owner or property ends the chain without a colour.
TrayProtocol currentTrayProtocol()
{
    const QString watcher = u"org.kde.StatusNotifierWatcher"_s;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(watcher))
        return TrayProtocol::XEmbed;
    QDBusInterface watcherInterface(watcher, u"/StatusNotifierWatcher"_s, watcher, bus);
    return watcherInterface.isValid() && watcherInterface.property("IsStatusNotifierHostRegistered").toBool()
        ? TrayProtocol::StatusNotifier
        : TrayProtocol::XEmbed;
}

std::optional<QColor> xembedTrayForeground()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    // The tray of the screen Qt opened: the number after the dot in DISPLAY.
    int screenNumber = 0;
    char *host = nullptr;
    int displayNumber = 0;
    // A result of 0 means DISPLAY could not be parsed, and screen 0 is used. With DISPLAY ":0.1"
    // the screen is 1 and the selection below becomes _NET_SYSTEM_TRAY_S1.
    if (xcb_parse_display(qgetenv("DISPLAY").constData(), &host, &displayNumber, &screenNumber) == 0)
        screenNumber = 0;
    std::free(host);
    const std::string selection = "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber);
    const xcb_atom_t selectionAtom = X11Atoms::atom(connection, selection.c_str());
    const xcb_atom_t colorsAtom = X11Atoms::atom(connection, "_NET_SYSTEM_TRAY_COLORS");
    if (selectionAtom == XCB_ATOM_NONE || colorsAtom == XCB_ATOM_NONE)
        return std::nullopt;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selectionAtom), nullptr), &free);
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return std::nullopt;
    // The last argument counts 32-bit units, so at most twelve channel values come back.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, owner->owner, colorsAtom, XCB_ATOM_CARDINAL, 0, 12),
                               nullptr),
        &free);
    // A property that is not set still yields a reply, with format 0, so a non-null reply alone is
    // not enough.
    if (!reply || reply->format != 32 || reply->type != XCB_ATOM_CARDINAL)
        return std::nullopt;
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: twelve values give 48 / 4 = 12.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(quint32));
    return trayForegroundFromColors(QList<quint32>(values, values + count));
}
