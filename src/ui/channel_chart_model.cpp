// SPDX-License-Identifier: MIT
#include "channel_chart_model.h"

#include "channel_traffic_view_rules.h"

#include <algorithm>

// Turns one band's channel rows into chart bars for a QML view. Each setter stores its input,
// emits its own signal and calls rebuild, which works out all bars afresh, compares them with the
// stored ones and reports only the changed span and the added tail. When QML creates the model,
// classBegin holds rebuilding back until componentComplete, so the initial property values cost
// one pass. The list never shrinks: surplus bars stay as hidden rows.
ChannelChartModel::ChannelChartModel(QObject *parent)
    : QAbstractListModel(parent)
{
    rebuild();
}

int ChannelChartModel::rowCount(const QModelIndex &parent) const
{
    // Counts the hidden bars too, unlike count(). A valid parent has no children, as the list is
    // flat.
    return parent.isValid() ? 0 : int(m_bars.size());
}

QVariant ChannelChartModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Bar &bar = m_bars.at(index.row());
    switch (Role(role)) {
    case ChannelRole:
        return bar.row.channel;
    case NetworkCountRole:
        return bar.row.networkCount;
    case StrongestRSSIRole:
        return bar.row.strongestRSSI;
    case AverageRSSIRole:
        return bar.row.averageRSSI;
    case BarHeightRole:
        return bar.height;
    case HueRole:
        return bar.hue;
    case TopColorRole:
        return bar.topColor;
    case BottomColorRole:
        return bar.bottomColor;
    case LabelFontSizeRole:
        return bar.labelFontSize;
    case DetailRole:
        return bar.detail;
    case ShownRole:
        return bar.isShown;
    }
    return {};
}

QHash<int, QByteArray> ChannelChartModel::roleNames() const
{
    return {
        {ChannelRole, "channel"},
        {NetworkCountRole, "networkCount"},
        {StrongestRSSIRole, "strongestRSSI"},
        {AverageRSSIRole, "averageRSSI"},
        {BarHeightRole, "barHeight"},
        {HueRole, "hue"},
        {TopColorRole, "topColor"},
        {BottomColorRole, "bottomColor"},
        {LabelFontSizeRole, "labelFontSize"},
        {DetailRole, "detail"},
        {ShownRole, "shown"},
    };
}

void ChannelChartModel::setBand(WiFiBand band)
{
    m_band = band;
    Q_EMIT bandChanged();
    rebuild();
}

void ChannelChartModel::setRows(const QList<WiFiChannelTraffic> &rows)
{
    m_rows = rows;
    Q_EMIT rowsChanged();
    rebuild();
}

void ChannelChartModel::setAreaWidth(double areaWidth)
{
    m_areaWidth = areaWidth;
    Q_EMIT areaWidthChanged();
    rebuild();
}

double ChannelChartModel::spacing() const
{
    return ChannelTrafficView::barSpacing(m_isCompact);
}

double ChannelChartModel::areaHeight() const
{
    return ChannelTrafficView::barAreaHeight;
}

double ChannelChartModel::labelRowHeight() const
{
    return ChannelTrafficView::labelRowHeight(m_isCompact);
}

void ChannelChartModel::classBegin()
{
    m_isComplete = false;
}

void ChannelChartModel::componentComplete()
{
    m_isComplete = true;
    rebuild();
}

void ChannelChartModel::rebuild()
{
    using namespace ChannelTrafficView;
    // m_isComplete starts out true, so a model made in C++, where nobody calls classBegin,
    // rebuilds on each change.
    if (!m_isComplete)
        return;

    const QList<WiFiChannelTraffic> rows = barRows(m_band, m_rows);
    // The qualified name is needed here and for barWidth below: the member functions of the same
    // names would otherwise hide the namespace's.
    const bool compact = ChannelTrafficView::isCompact(rows.size());
    // One scale for all the bars, so their heights and hues compare with each other.
    const qint64 scale = chartScale(rows);
    const double width = ChannelTrafficView::barWidth(m_areaWidth, rows.size());
    QList<Bar> bars;
    bars.reserve(rows.size());
    for (const WiFiChannelTraffic &row : rows) {
        const double hue = barHue(row.networkCount, scale);
        const BarColors colors = barColors(hue);
        bars.append({
            .row = row,
            .height = barHeight(row.networkCount, scale),
            .hue = hue,
            .topColor = colors.top,
            .bottomColor = colors.bottom,
            .labelFontSize = labelFontSize(width, int(QString::number(row.channel).size()), compact),
            .detail = barDetail(row),
        });
    }

    // The bars stay where they are and take their new values: a scan or another band re-binds the
    // bars already made, a band with more channels makes only the bars it lacks (at the end), and
    // one with fewer hides the rest, kept for the next switch back. Making and dropping bars is
    // what costs a frame; re-binding and hiding them does not.
    const qsizetype shownCount = bars.size();
    // Hidden bars keep their last values. With 11 bars made and 4 now needed, bars 4 to 10 are
    // carried over with isShown false, so the new list is never shorter than m_bars and the
    // comparison below can index both.
    for (qsizetype index = shownCount; index < m_bars.size(); ++index) {
        Bar hidden = m_bars[index];
        hidden.isShown = false;
        bars.append(hidden);
    }
    const qsizetype kept = m_bars.size();
    // One notice over the span of kept bars that changed, nothing when none did.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype index = 0; index < kept; ++index) {
        if (bars[index] == m_bars[index])
            continue;
        // Stored before dataChanged goes out, because views read the new values through data() in
        // response.
        m_bars[index] = bars[index];
        if (first < 0)
            first = index;
        last = index;
    }
    m_shownCount = int(shownCount);
    // If only bars 2 and 5 changed, the notice covers 2 to 5, including the unchanged 3 and 4.
    if (first >= 0)
        Q_EMIT dataChanged(this->index(int(first)), this->index(int(last)));
    // The first bars already match the new list by now, so assigning all of it adds only the tail:
    // going from 4 bars to 11 inserts rows 4 to 10.
    if (bars.size() > kept) {
        beginInsertRows({}, int(kept), int(bars.size() - 1));
        m_bars = bars;
        endInsertRows();
    }

    // These change after the row notices, so a handler of dataChanged or of the insertion still
    // reads the previous layout; chartLayoutChanged marks the point where all of it is current.
    m_isCompact = compact;
    m_barWidth = width;
    // Also true when the band has no rows at all, since all_of holds for an empty range.
    m_isEmpty = std::ranges::all_of(rows, [](const WiFiChannelTraffic &row) { return row.networkCount == 0; });
    Q_EMIT chartLayoutChanged();
}
