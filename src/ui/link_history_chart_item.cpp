// SPDX-License-Identifier: MIT
#include "link_history_chart_item.h"

#include "link_history_reader.h"
#include "panel_palette.h"
#include "string_table.h"
#include "value_format.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtConcurrent>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Reads link minutes from a file on a pool thread, condenses them into time slots and paints them.
// A new metric or span, or the item's completion, leads to reload, whose future m_reading watches;
// when it finishes, show stores the chart, words the summary and asks for a repaint. paint works
// from the stored chart alone and never reads the file. The path and the clock are statics shared
// by all items; setting them starts no read, so they need to be in place before the items load.
QString &historyPath()
{
    static QString path;
    return path;
}

std::function<QDateTime()> &chartClock()
{
    static std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    return now;
}

/** A value of the metric with its unit, as the tiles write it. */
QString formatValue(LinkHistoryMetric metric, double value)
{
    switch (metric) {
    case LinkHistoryMetric::Signal:
    case LinkHistoryMetric::Noise:
        return ValueFormat::dBm(qint64(std::lround(value)));
    case LinkHistoryMetric::SNR:
        return ValueFormat::decibels(qint64(std::lround(value)));
    case LinkHistoryMetric::LinkRate:
        return ValueFormat::linkRate(qint64(std::lround(value)));
    case LinkHistoryMetric::Latency:
        break;
    }
    // Latency is passed on with its fraction; the other metrics are rounded to whole numbers
    // first.
    return ValueFormat::latency(value);
}

/** Slots per chart: one per 10 minutes over a day, one per hour over a week. */
int bucketCountFor(int days)
{
    // A day has 24 * 60 / 10 = 144 slots, a week 7 * 24 = 168.
    return days <= 1 ? 144 : days * 24;
}

} // namespace

LinkHistoryChartItem::LinkHistoryChartItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    connect(&m_reading, &QFutureWatcher<LinkHistoryChart>::finished, this, [this] {
        // A future can also finish without a result, for instance when cancelled; the chart on
        // show then stays.
        if (m_reading.future().isValid() && m_reading.future().resultCount() > 0)
            show(m_reading.result());
    });
    connect(this, &LinkHistoryChartItem::styleChanged, this, [this] { update(); });
}

LinkHistoryChartItem::~LinkHistoryChartItem()
{
    // The read holds nothing of this item; it may end on its own.
    m_reading.disconnect(this);
}

void LinkHistoryChartItem::setHistoryPath(const QString &path)
{
    historyPath() = path;
}

void LinkHistoryChartItem::setClock(std::function<QDateTime()> now)
{
    // An empty function brings back the wall clock, so chartClock() always holds something
    // callable.
    chartClock() = now ? std::move(now) : [] { return QDateTime::currentDateTimeUtc(); };
}

void LinkHistoryChartItem::setMetric(const QString &metric)
{
    if (metric == m_metric)
        return;
    m_metric = metric;
    Q_EMIT metricChanged();
    reload();
}

void LinkHistoryChartItem::setDays(int days)
{
    // Clamped before the comparison, so asking for 30 days while 7 are shown neither signals nor
    // reads again.
    days = std::clamp(days, 1, 7);
    if (days == m_days)
        return;
    m_days = days;
    Q_EMIT daysChanged();
    reload();
}

void LinkHistoryChartItem::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    reload();
}

void LinkHistoryChartItem::reload()
{
    // Properties set while QML builds the item pass through here too; waiting for completion makes
    // one read with the final values instead of one per property.
    if (!isComponentComplete())
        return;
    const auto metric = linkHistoryMetricNamed(m_metric);
    // An unknown metric name starts no read, and the chart on show stays as it is.
    if (!metric)
        return;
    const QString path = historyPath();
    // Taken once, so that the range read and the slots laid over it have the same ends.
    const QDateTime until = chartClock()();
    const QDateTime since = until.addDays(-m_days);
    const int bucketCount = bucketCountFor(m_days);
    // Everything is captured by value, so the item may change or go away while the task runs.
    // Setting the new future makes the watcher let go of the previous one.
    m_reading.setFuture(QtConcurrent::run([path, since, until, metric, bucketCount] {
        const auto minutes = readLinkMinutes(path, {.since = since, .until = until});
        // A read that gives no value is charted like an empty history.
        return linkHistoryChart(minutes.value_or(QList<LinkMinute>()), *metric, since, until, bucketCount);
    }));
}

void LinkHistoryChartItem::show(const LinkHistoryChart &chart)
{
    // Stored first, because isEmpty() below looks at m_chart.
    m_chart = chart;
    const auto metric = linkHistoryMetricNamed(m_metric).value_or(LinkHistoryMetric::Signal);
    const QString span = Strings::text(m_days <= 1 ? Strings::historyRangeDay : Strings::historyRangeWeek);
    if (isEmpty()) {
        m_summary = Strings::format(Strings::historyEmpty, {span});
    } else {
        const QString worstHour = chart.worstHour
            ? QLocale().toString(chart.worstHour->start.toLocalTime(), QLocale::ShortFormat)
            : QString();
        m_summary = Strings::format(Strings::historySummary,
                                    {span, formatValue(metric, *chart.lowest), formatValue(metric, *chart.highest),
                                     worstHour, chart.worstHour ? formatValue(metric, chart.worstHour->mean) : QString()});
    }
    // Chart and summary are both in place by now, since this one signal announces summary and
    // isEmpty together.
    Q_EMIT chartChanged();
    update();
}

void LinkHistoryChartItem::paint(QPainter *painter)
{
    using PanelPalette::withOpacity;
    painter->setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(m_labelFont);
    const qreal labelHeight = metrics.height();
    // Names of networks above, times below, the scale at the right.
    const QString lowestText = m_chart.lowest ? QString::number(std::lround(*m_chart.lowest)) : QString();
    const QString highestText = m_chart.highest ? QString::number(std::lround(*m_chart.highest)) : QString();
    // Room for the wider of the two scale numbers: they start 4 past the plot, which leaves 2 at
    // the item's edge.
    const qreal scaleWidth = std::max(metrics.horizontalAdvance(lowestText), metrics.horizontalAdvance(highestText)) + 6;
    // With a label height of 14 and an item 200 high, the plot runs from 18 to 180; the 20 below
    // hold the times. The lower bounds of 0 keep a tiny item from giving a negative size.
    const QRectF plot(0, labelHeight + 4, std::max(0.0, width() - scaleWidth), std::max(0.0, height() - 2 * labelHeight - 10));

    QPainterPath frame;
    frame.addRoundedRect(plot, 8, 8);
    // Filled before the check for data, so an empty chart still shows its background.
    painter->fillPath(frame, withOpacity(m_textColor, 0.04));

    const qsizetype count = m_chart.buckets.size();
    // The code below divides by the slot count and reads both extremes, so it needs all of them
    // present.
    if (count == 0 || !m_chart.lowest || !m_chart.highest || plot.width() <= 0 || plot.height() <= 0)
        return;

    double lower = *m_chart.lowest;
    double upper = *m_chart.highest;
    // A flat history would divide by zero in yAt. With both extremes at -60 the range becomes
    // -60.5 to -59.5, and the line runs through the middle.
    if (upper - lower < 1) {
        lower -= 0.5;
        upper += 0.5;
    }
    const qreal slotWidth = plot.width() / count;
    const auto xAt = [&](qsizetype index) { return plot.left() + slotWidth * index; };
    // Painter y grows downwards, so values are measured up from the bottom: between -80 and -40, a
    // value of -50 lies 30 / 40, three quarters, of the way up.
    const auto yAt = [&](double value) { return plot.bottom() - (value - lower) / (upper - lower) * plot.height(); };

    painter->save();
    // Keeps shading, band and line inside the rounded corners; the restore after them lifts the
    // clip, as the labels lie outside the frame.
    painter->setClipPath(frame);
    // Offline spells first, so that the band and the line stay readable over them; without
    // antialiasing, neighbouring slots meet without seams.
    painter->setRenderHint(QPainter::Antialiasing, false);
    for (qsizetype i = 0; i < count; ++i) {
        const auto &share = m_chart.buckets.at(i).offlineShare;
        if (share && *share > 0) {
            // Both edges are rounded the same way, so one slot ends exactly where the next begins.
            // With slots 2.4 wide, slot 1 covers 2 to 5 and slot 2 covers 5 to 7.
            const qreal left = std::round(xAt(i));
            // The shade deepens with the share: half a slot offline gives an opacity of 0.27, a
            // whole one 0.42.
            painter->fillRect(QRectF(left, plot.top(), std::round(xAt(i + 1)) - left, plot.height()),
                              withOpacity(m_offlineColor, 0.12 + 0.3 * *share));
        }
    }
    painter->setRenderHint(QPainter::Antialiasing);
    // The band and the mean, broken where nothing was measured.
    QPen meanPen(m_tint, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    QPainterPath meanLine;
    QPainterPath band;
    QList<QPointF> upperEdge;
    QList<QPointF> lowerEdge;
    // Joins the upper edge, left to right, with the lower edge, right to left, into one closed
    // outline, then empties both for the next run of measured slots. Without the reversal the
    // outline would cross itself.
    const auto closeBand = [&] {
        if (upperEdge.isEmpty())
            return;
        QPolygonF outline(upperEdge);
        for (auto point = lowerEdge.crbegin(); point != lowerEdge.crend(); ++point)
            outline.append(*point);
        band.addPolygon(outline);
        band.closeSubpath();
        upperEdge.clear();
        lowerEdge.clear();
    };
    bool isDrawing = false;
    for (qsizetype i = 0; i < count; ++i) {
        const MetricSpread &spread = m_chart.buckets.at(i).spread;
        if (!spread.mean || !spread.minimum || !spread.maximum) {
            closeBand();
            isDrawing = false;
            continue;
        }
        // A slot's band spans its width, so that a lone slot still shows.
        for (const qreal x : {xAt(i), xAt(i + 1)}) {
            // Half a unit is added on each side, so a slot whose minimum equals its maximum still
            // gets a strip one unit high.
            upperEdge.append(QPointF(x, yAt(*spread.maximum) - 0.5));
            lowerEdge.append(QPointF(x, yAt(*spread.minimum) + 0.5));
        }
        const QPointF point(xAt(i) + slotWidth / 2, yAt(*spread.mean));
        // The first slot after a gap only sets the starting point, so no line bridges the time
        // without measurements.
        if (isDrawing)
            meanLine.lineTo(point);
        else
            meanLine.moveTo(point);
        isDrawing = true;
    }
    // A run that lasts to the final slot meets no gap to close it.
    closeBand();
    painter->fillPath(band, withOpacity(m_tint, 0.22));
    painter->strokePath(meanLine, meanPen);
    painter->restore();

    // Network changes: a thin rule and the new network's name above the plot.
    painter->setFont(m_labelFont);
    const qint64 spanSeconds = m_chart.since.secsTo(m_chart.until);
    // Below 0, so that a first name at the very left edge still counts as free.
    qreal nameEnd = -1;
    for (const NetworkChange &change : m_chart.networkChanges) {
        // Placed by its share of the span: 6 hours into a day, on a plot 400 wide, gives 100.
        const qreal x = plot.left() + plot.width() * m_chart.since.secsTo(change.at) / double(spanSeconds);
        painter->fillRect(QRectF(x - 0.5, plot.top(), 1, plot.height()), withOpacity(m_textColor, 0.55));
        const QString name = metrics.elidedText(change.networkName, Qt::ElideRight, 120);
        const qreal nameWidth = metrics.horizontalAdvance(name);
        // Centred on its rule but pushed inside the plot; the inner max keeps the clamp's upper
        // bound from falling below its lower one.
        const qreal left = std::clamp(x - nameWidth / 2, 0.0, std::max(0.0, plot.right() - nameWidth));
        painter->setPen(withOpacity(m_textColor, 0.8));
        if (left > nameEnd) {
            painter->drawText(QPointF(left, labelHeight - metrics.descent()), name);
            // Moves on only for names drawn above the plot, so one placed inside does not block
            // the next.
            nameEnd = left + nameWidth + 6;
        } else {
            // Too close to the previous name above the plot: inside it, beside its rule.
            const qreal inside = std::min(x + 3, std::max(0.0, plot.right() - nameWidth - 2));
            painter->drawText(QPointF(inside, plot.top() + metrics.ascent() + 2), name);
        }
    }

    // The scale and the span's ends and middle.
    painter->setPen(withOpacity(m_textColor, 0.6));
    // These are the measured extremes, also when the drawn range was widened for a flat history.
    painter->drawText(QPointF(plot.right() + 4, plot.top() + metrics.ascent()), highestText);
    painter->drawText(QPointF(plot.right() + 4, plot.bottom()), lowestText);
    const QLocale locale;
    const qreal baseline = plot.bottom() + 4 + metrics.ascent();
    // A day is labelled with local clock times, a week with weekday and day of the month.
    const auto timeText = [&](const QDateTime &time) {
        return m_days <= 1 ? locale.toString(time.toLocalTime().time(), u"HH:mm"_s)
                           : locale.toString(time.toLocalTime().date(), u"ddd d"_s);
    };
    const QString startText = timeText(m_chart.since);
    const QString middleText = timeText(m_chart.since.addSecs(spanSeconds / 2));
    const QString endText = timeText(m_chart.until);
    painter->drawText(QPointF(plot.left(), baseline), startText);
    painter->drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(middleText) / 2, baseline), middleText);
    painter->drawText(QPointF(plot.right() - metrics.horizontalAdvance(endText), baseline), endText);
}
