// SPDX-License-Identifier: MIT
#pragma once

#include "link_history_chart.h"

#include <QColor>
#include <QFont>
#include <QFutureWatcher>
#include <QQuickPaintedItem>

#include <functional>

/**
 * One metric of the link history over the last 24 hours or 7 days: the band
 * from lowest to highest, the mean line, offline spells shaded, network
 * changes marked with the network's name. It reads the history file on the
 * thread pool when shown and when its metric or span changes, never on the
 * UI thread, and says what it shows in `summary` for screen readers.
 */
class LinkHistoryChartItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LinkHistoryChart)
    /** "signal", "noise", "snr", "linkRate" or "ping". */
    Q_PROPERTY(QString metric READ metric WRITE setMetric NOTIFY metricChanged)
    /** 1 or 7. */
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(QColor tint MEMBER m_tint NOTIFY styleChanged)
    Q_PROPERTY(QColor textColor MEMBER m_textColor NOTIFY styleChanged)
    Q_PROPERTY(QColor offlineColor MEMBER m_offlineColor NOTIFY styleChanged)
    Q_PROPERTY(QFont labelFont MEMBER m_labelFont NOTIFY styleChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY chartChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY chartChanged)

public:
    explicit LinkHistoryChartItem(QQuickItem *parent = nullptr);
    ~LinkHistoryChartItem() override;

    /** The file every chart reads: set once by the app (the demo's own file in the demo), or by a test. */
    static void setHistoryPath(const QString &path);
    /** The time the charts end at; the wall clock unless a test or screenshot sets one. */
    static void setClock(std::function<QDateTime()> now);

    [[nodiscard]] const QString &metric() const { return m_metric; }
    void setMetric(const QString &metric);
    [[nodiscard]] int days() const { return m_days; }
    void setDays(int days);
    [[nodiscard]] const QString &summary() const { return m_summary; }
    [[nodiscard]] bool isEmpty() const { return m_chart.buckets.isEmpty() || !m_chart.lowest; }
    /** What is drawn now, for tests. */
    [[nodiscard]] const LinkHistoryChart &chart() const { return m_chart; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void metricChanged();
    void daysChanged();
    void styleChanged();
    void chartChanged();

protected:
    void componentComplete() override;

private:
    void reload();
    void show(const LinkHistoryChart &chart);

    QString m_metric = QStringLiteral("signal");
    int m_days = 1;
    QColor m_tint = Qt::blue;
    QColor m_textColor = Qt::black;
    QColor m_offlineColor = Qt::gray;
    QFont m_labelFont;
    QString m_summary;
    LinkHistoryChart m_chart;
    /** Watches the latest read only: an earlier one that ends later is dropped. */
    QFutureWatcher<LinkHistoryChart> m_reading;
};
