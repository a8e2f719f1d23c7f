// SPDX-License-Identifier: MIT
#include "sparkline_item.h"

#include "panel_palette.h"
#include "view_rules.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Draws a list of samples as a filled line chart inside a rounded frame. The setters store a
// changed value, emit a signal and schedule a repaint; paint() then has ViewRules map the samples
// to points for the current size and range, and builds both the curve and the area under it from
// those points. The two range ends share one signal, so changing both emits it twice, the first
// time with only one end updated.
SparklineItem::SparklineItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SparklineItem::setSamples(const QList<double> &samples)
{
    // Lists are compared by content, so a new list with equal numbers causes no repaint.
    if (samples == m_samples)
        return;
    m_samples = samples;
    Q_EMIT samplesChanged();
    update();
}

void SparklineItem::setTint(const QColor &tint)
{
    if (tint == m_tint)
        return;
    m_tint = tint;
    Q_EMIT tintChanged();
    update();
}

void SparklineItem::setLower(double lower)
{
    if (lower == m_lower)
        return;
    m_lower = lower;
    Q_EMIT rangeChanged();
    update();
}

void SparklineItem::setUpper(double upper)
{
    if (upper == m_upper)
        return;
    m_upper = upper;
    Q_EMIT rangeChanged();
    update();
}

void SparklineItem::paint(QPainter *painter)
{
    using PanelPalette::withOpacity;
    const QSizeF size(width(), height());
    const QRectF bounds(QPointF(0, 0), size);
    painter->setRenderHint(QPainter::Antialiasing);

    QPainterPath frame;
    frame.addRoundedRect(bounds, cornerRadius, cornerRadius);
    // Set before any drawing, so that the base line and the thick curve are also cut at the
    // rounded corners.
    painter->setClipPath(frame);

    painter->fillPath(frame, QColor::fromRgbF(1, 1, 1, 0.34f));
    painter->fillRect(QRectF(0, size.height() - 1, size.width(), 1), withOpacity(m_tint, 0.1));

    const QList<QPointF> points = ViewRules::sparklinePoints(m_samples, size, m_lower, m_upper);
    // The code below calls first() and last(), which need a non-empty list, so it relies on this
    // check to catch one without points.
    if (ViewRules::showsSparklinePlaceholder(points.size())) {
        painter->fillPath(frame, withOpacity(m_tint, 0.14));
        return;
    }

    QPainterPath curve(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        curve.lineTo(points.at(i));

    // The outline starts and ends on the bottom edge: points (0, 5) and (40, 8) in a height of 20
    // give (0, 20), (0, 5), (40, 8), (40, 20), then close along the base.
    QPainterPath area(QPointF(points.first().x(), size.height()));
    for (const QPointF &point : points)
        area.lineTo(point);
    area.lineTo(points.last().x(), size.height());
    area.closeSubpath();

    QLinearGradient wash(0, 0, 0, size.height());
    wash.setColorAt(0, withOpacity(m_tint, 0.22));
    wash.setColorAt(1, withOpacity(m_tint, 0.02));
    painter->fillPath(area, wash);

    // Stroked last, so the wash doesn't cover the line.
    QPen line(m_tint, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->strokePath(curve, line);
}
