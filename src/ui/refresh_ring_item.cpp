// SPDX-License-Identifier: MIT
#include "refresh_ring_item.h"

#include "panel_palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// Paints a progress ring with a dot at its centre for a Qt Quick scene. Each setter stores its
// value only when it counts as changed, then emits its signal and calls update(), which schedules
// paint() for later instead of drawing at once. paint() rebuilds the whole picture from the three
// stored values, layering track, arc and dot in that order.
RefreshRingItem::RefreshRingItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RefreshRingItem::setProgress(double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    // Below a tenth of a degree nothing visible changes; skip the repaint.
    if (std::abs(progress - m_progress) < 1.0 / 3600)
        return;
    // Skipped steps add up against the stored value: in steps of 0.0001 from 0, the third one is
    // accepted.
    m_progress = progress;
    Q_EMIT progressChanged();
    update();
}

void RefreshRingItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void RefreshRingItem::setDotOpacity(double opacity)
{
    if (opacity == m_dotOpacity)
        return;
    m_dotOpacity = opacity;
    Q_EMIT dotOpacityChanged();
    update();
}

void RefreshRingItem::paint(QPainter *painter)
{
    using PanelPalette::withOpacity;
    constexpr double lineWidth = 2;
    painter->setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    // The pen straddles its path, so the square is inset by half the line width: a 20 by 16 item
    // gives a circle at (3, 1), 14 wide.
    const QRectF circle(QPointF((width() - side) / 2 + lineWidth / 2, (height() - side) / 2 + lineWidth / 2),
                        QSizeF(side - lineWidth, side - lineWidth));

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(withOpacity(m_color, 0.18), lineWidth, Qt::SolidLine, Qt::FlatCap));
    painter->drawEllipse(circle);

    // A negative span runs clockwise: progress 0.25 gives -1440, a quarter turn ending at three
    // o'clock.
    if (m_progress > 0) {
        painter->setPen(QPen(m_color, lineWidth, Qt::SolidLine, Qt::RoundCap));
        // Qt angles are in 1/16 degree, counter-clockwise from three o'clock.
        painter->drawArc(circle, 90 * 16, -int(std::lround(m_progress * 360 * 16)));
    }

    constexpr double dotSize = 4;
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(m_color, m_dotOpacity));
    painter->drawEllipse(QRectF((width() - dotSize) / 2, (height() - dotSize) / 2, dotSize, dotSize));
}
