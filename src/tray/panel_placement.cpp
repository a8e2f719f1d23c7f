// SPDX-License-Identifier: MIT
#include "panel_placement.h"

#include <algorithm>
#include <limits>

QPoint panelPosition(const QRect &anchor, const QSize &panelSize, const QRect &availableArea)
{
    const bool opensDownward = anchor.center().y() < availableArea.center().y();
    int x = anchor.center().x() - panelSize.width() / 2;
    int y = opensDownward ? anchor.bottom() + 1 + panelGapPixels : anchor.top() - panelGapPixels - panelSize.height();
    // A panel larger than the screen keeps its top-left corner visible.
    x = std::max(availableArea.left(), std::min(x, availableArea.right() + 1 - panelSize.width()));
    y = std::max(availableArea.top(), std::min(y, availableArea.bottom() + 1 - panelSize.height()));
    return {x, y};
}

QRect availableAreaFor(const QRect &anchor, const QList<ScreenArea> &screens)
{
    const QPoint centre = anchor.center();
    QRect nearest;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (const ScreenArea &screen : screens) {
        if (screen.geometry.contains(centre))
            return screen.available;
        const qint64 dx = std::max({0, screen.geometry.left() - centre.x(), centre.x() - screen.geometry.right()});
        const qint64 dy = std::max({0, screen.geometry.top() - centre.y(), centre.y() - screen.geometry.bottom()});
        if (dx * dx + dy * dy < nearestDistance) {
            nearestDistance = dx * dx + dy * dy;
            nearest = screen.available;
        }
    }
    return nearest;
}

QRect panelAnchor(const QRect &iconGeometry, const QPoint &cursorPosition)
{
    if (iconGeometry.isValid() && !iconGeometry.isEmpty())
        return iconGeometry;
    return {cursorPosition, QSize(1, 1)};
}
