// SPDX-License-Identifier: MIT
#include "panel_background_item.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

// Paints a backdrop in two layers, a corner-to-corner gradient under a white radial glow, both
// toned by one dark flag whose change notifies bindings and schedules a repaint.
PanelBackgroundItem::PanelBackgroundItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // This promise holds only while paint() covers the whole item in opaque colour, as its first
    // fillRect does.
    setOpaquePainting(true);
}

void PanelBackgroundItem::setDark(bool isDark)
{
    if (isDark == m_isDark)
        return;
    m_isDark = isDark;
    Q_EMIT isDarkChanged();
    update();
}

void PanelBackgroundItem::paint(QPainter *painter)
{
    const QRectF bounds(0, 0, width(), height());
    QLinearGradient diagonal(bounds.topLeft(), bounds.bottomRight());
    diagonal.setColorAt(0, m_isDark ? QColor::fromRgbF(0.10f, 0.12f, 0.17f) : QColor::fromRgbF(0.96f, 0.98f, 1.00f));
    diagonal.setColorAt(1, m_isDark ? QColor::fromRgbF(0.05f, 0.07f, 0.11f) : QColor::fromRgbF(0.91f, 0.94f, 0.98f));
    painter->fillRect(bounds, diagonal);

    // The glow is clear inside 10 points' radius of the corner, fully on at 10 and fading out by 260.
    constexpr double startRadius = 10;
    constexpr double endRadius = 260;
    QRadialGradient glow(bounds.topLeft(), endRadius);
    const QColor white = QColor::fromRgbF(1, 1, 1, m_isDark ? 0.12f : 0.95f);
    glow.setColorAt(0, white);
    // Stops 0 and 10 / 260, about 0.038, share one colour, so the fade begins only past that
    // radius.
    glow.setColorAt(startRadius / endRadius, white);
    glow.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->fillRect(bounds, glow);
}
