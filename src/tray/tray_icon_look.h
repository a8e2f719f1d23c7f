// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>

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
    /** One colour for the whole glyph, when the tray tells its text colour. */
    std::optional<QColor> tint;
    /** Otherwise: a light glyph in a dark outline, which stands out on a dark and on a light tray. */
    bool isOutlined = false;

    friend bool operator==(const TrayIconLook &, const TrayIconLook &) = default;
};

/**
 * An XEmbed tray that publishes its colours gets the glyph in its foreground
 * colour; every other tray the outlined glyph. StatusNotifier hosts get our
 * drawing too: waybar draws an icon by name as it is (a dark symbolic icon on
 * its dark bar), and GTK hosts recolour the fills of a symbolic icon but not
 * its strokes, so a name alone does not read everywhere.
 */
[[nodiscard]] TrayIconLook trayIconLook(TrayProtocol protocol, const std::optional<QColor> &trayForeground);

/**
 * The foreground colour out of an XEmbed tray's `_NET_SYSTEM_TRAY_COLORS`:
 * twelve 16-bit channels (foreground, error, warning, success as red, green,
 * blue); none when fewer than three values are given.
 */
[[nodiscard]] std::optional<QColor> trayForegroundFromColors(const QList<quint32> &values);
