// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>

/**
 * One metric's recent samples as a small filled line chart, scaled into a
 * fixed range; below two samples a tinted wash stands in for the curve.
 */
class SparklineItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SparklineView)
    Q_PROPERTY(QList<double> samples READ samples WRITE setSamples NOTIFY samplesChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(double lower READ lower WRITE setLower NOTIFY rangeChanged)
    Q_PROPERTY(double upper READ upper WRITE setUpper NOTIFY rangeChanged)

public:
    explicit SparklineItem(QQuickItem *parent = nullptr);

    [[nodiscard]] const QList<double> &samples() const { return m_samples; }
    void setSamples(const QList<double> &samples);
    [[nodiscard]] QColor tint() const { return m_tint; }
    void setTint(const QColor &tint);
    [[nodiscard]] double lower() const { return m_lower; }
    void setLower(double lower);
    [[nodiscard]] double upper() const { return m_upper; }
    void setUpper(double upper);

    void paint(QPainter *painter) override;

    static constexpr double cornerRadius = 10;

Q_SIGNALS:
    void samplesChanged();
    void tintChanged();
    void rangeChanged();

private:
    QList<double> m_samples;
    QColor m_tint = Qt::gray;
    double m_lower = 0;
    double m_upper = 1;
};
