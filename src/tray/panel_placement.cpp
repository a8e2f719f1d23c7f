// SPDX-License-Identifier: MIT
#include "panel_placement.h"

#include <algorithm>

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

QRect panelAnchor(const QRect &iconGeometry, const QPoint &cursorPosition)
{
    if (iconGeometry.isValid() && !iconGeometry.isEmpty())
        return iconGeometry;
    return {cursorPosition, QSize(1, 1)};
}
