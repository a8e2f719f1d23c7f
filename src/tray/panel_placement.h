// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

/** Space between the tray icon and the panel. */
inline constexpr int panelGapPixels = 4;

/**
 * Where the panel's top-left corner goes: centred on the anchor (the tray
 * icon, or the pointer where the tray tells no geometry), below it when the
 * anchor is in the upper half of the screen and above it otherwise, then
 * moved inside the screen's available area.
 */
[[nodiscard]] QPoint panelPosition(const QRect &anchor, const QSize &panelSize, const QRect &availableArea);

/** The tray icon's geometry when the tray reports one, else a point at the cursor. */
[[nodiscard]] QRect panelAnchor(const QRect &iconGeometry, const QPoint &cursorPosition);
