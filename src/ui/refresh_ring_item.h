// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QQuickPaintedItem>

/**
 * The footer's ring that fills up between two samples: a faint full circle,
 * the elapsed part from twelve o'clock clockwise, and a dot in the middle.
 */
class RefreshRingItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(RefreshRing)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(double dotOpacity READ dotOpacity WRITE setDotOpacity NOTIFY dotOpacityChanged)

public:
    explicit RefreshRingItem(QQuickItem *parent = nullptr);

    [[nodiscard]] double progress() const { return m_progress; }
    void setProgress(double progress);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] double dotOpacity() const { return m_dotOpacity; }
    void setDotOpacity(double opacity);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void progressChanged();
    void colorChanged();
    void dotOpacityChanged();

private:
    double m_progress = 0;
    QColor m_color = Qt::gray;
    double m_dotOpacity = 0.9;
};
