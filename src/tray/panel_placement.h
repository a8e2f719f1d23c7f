// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

/** Space between the tray icon and the panel. */
inline constexpr int panelGapPixels = 4;

/** One screen as placement sees it: all of it, and the part that panels and docks leave free. */
struct ScreenArea
{
    QRect geometry;
    QRect available;
};

/**
 * Where the panel's top-left corner goes: centred on the anchor (the tray
 * icon, or the pointer where the tray tells no geometry), below it when the
 * anchor is in the upper half of the screen and above it otherwise, then
 * moved inside the screen's available area.
 */
[[nodiscard]] QPoint panelPosition(const QRect &anchor, const QSize &panelSize, const QRect &availableArea);

/**
 * The available area of the screen the anchor is on: the one holding its
 * centre, else the nearest one (a tray icon on a panel that sits on a screen's
 * edge may report a rectangle just off it). Empty when there is no screen.
 */
[[nodiscard]] QRect availableAreaFor(const QRect &anchor, const QList<ScreenArea> &screens);

/** The tray icon's geometry when the tray reports one, else a point at the cursor. */
[[nodiscard]] QRect panelAnchor(const QRect &iconGeometry, const QPoint &cursorPosition);
