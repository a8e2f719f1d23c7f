// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

/** How the desktop's tray takes our icon; Qt picks one when the icon is created. */
enum class TrayProtocol {
    /** Over D-Bus to a StatusNotifier host (KDE, XFCE, waybar, GNOME's AppIndicator extension): the host draws it. */
    StatusNotifier,
    /** As a small X11 window that the tray embeds and that we draw. */
    XEmbed,
};

/** How the tray icon is drawn so that it reads on the tray it sits in, dark or light. */
struct TrayIconLook
{
    /** The installed symbolic icon a host looks up and tints like its own; empty where we draw it ourselves. */
    QString themeIconName;
    /** One colour for the whole glyph, when the tray tells its text colour. */
    std::optional<QColor> tint;
    /** Otherwise: a light glyph in a dark outline, which stands out on a dark and on a light tray. */
    bool isOutlined = false;

    friend bool operator==(const TrayIconLook &, const TrayIconLook &) = default;
};

/**
 * StatusNotifier hosts get the symbolic icon by name (our drawing goes along
 * for hosts that lack it); an XEmbed tray that publishes its colours gets the
 * glyph in its foreground colour, any other the outlined glyph.
 */
[[nodiscard]] TrayIconLook trayIconLook(TrayProtocol protocol, const std::optional<QColor> &trayForeground, bool isEnabled);

/**
 * The foreground colour out of an XEmbed tray's `_NET_SYSTEM_TRAY_COLORS`:
 * twelve 16-bit channels (foreground, error, warning, success as red, green,
 * blue); none when fewer than three values are given.
 */
[[nodiscard]] std::optional<QColor> trayForegroundFromColors(const QList<quint32> &values);
