// SPDX-License-Identifier: MIT
#pragma once

#include "channel_traffic.h"
#include "wifi_band.h"

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QQmlEngine>
#include <QQmlParserStatus>

/**
 * The Channel Traffic chart of one band: one row per displayed channel,
 * with its bar's height, colours, label size and spoken detail, and the
 * chart's layout as properties. Set `band`, `rows` (the monitor's scan) and
 * `areaWidth`; the rules are ChannelTrafficView's.
 *
 * A change touches only the rows whose bars changed, so the bars, their
 * focus and tooltip stay. Bars are made once and re-bound: another band
 * re-binds the bars already made, makes only those it lacks (at the end) and
 * hides, without dropping them, those it does not need.
 */
class ChannelChartModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(WiFiBands::WiFiBand band READ band WRITE setBand NOTIFY bandChanged)
    Q_PROPERTY(QList<WiFiChannelTraffic> rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(double areaWidth READ areaWidth WRITE setAreaWidth NOTIFY areaWidthChanged)
    // The layout, worked out with the bars.
    Q_PROPERTY(int count READ count NOTIFY chartLayoutChanged)
    Q_PROPERTY(bool isCompact READ isCompact NOTIFY chartLayoutChanged)
    Q_PROPERTY(double spacing READ spacing NOTIFY chartLayoutChanged)
    Q_PROPERTY(double barWidth READ barWidth NOTIFY chartLayoutChanged)
    Q_PROPERTY(double areaHeight READ areaHeight CONSTANT)
    Q_PROPERTY(double labelRowHeight READ labelRowHeight NOTIFY chartLayoutChanged)
    /** Whether no displayed channel has a network. */
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY chartLayoutChanged)

public:
    enum Role {
        ChannelRole = Qt::UserRole + 1,
        NetworkCountRole,
        StrongestRSSIRole,
        AverageRSSIRole,
        BarHeightRole,
        HueRole,
        TopColorRole,
        BottomColorRole,
        LabelFontSizeRole,
        DetailRole,
        /** False for a bar kept hidden after a band with fewer channels: made once, shown again later. */
        ShownRole,
    };
    Q_ENUM(Role)

    explicit ChannelChartModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] WiFiBand band() const { return m_band; }
    void setBand(WiFiBand band);
    [[nodiscard]] const QList<WiFiChannelTraffic> &rows() const { return m_rows; }
    void setRows(const QList<WiFiChannelTraffic> &rows);
    [[nodiscard]] double areaWidth() const { return m_areaWidth; }
    void setAreaWidth(double areaWidth);

    /** The bars shown; rows beyond them are hidden bars kept for a band with more channels. */
    [[nodiscard]] int count() const { return m_shownCount; }
    [[nodiscard]] bool isCompact() const { return m_isCompact; }
    [[nodiscard]] double spacing() const;
    [[nodiscard]] double barWidth() const { return m_barWidth; }
    [[nodiscard]] double areaHeight() const;
    [[nodiscard]] double labelRowHeight() const;
    [[nodiscard]] bool isEmpty() const { return m_isEmpty; }

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void bandChanged();
    void rowsChanged();
    void areaWidthChanged();
    void chartLayoutChanged();

private:
    /** One bar as drawn. */
    struct Bar
    {
        WiFiChannelTraffic row;
        double height = 0;
        double hue = 0;
        QColor topColor;
        QColor bottomColor;
        int labelFontSize = 0;
        QString detail;
        bool isShown = true;

        friend bool operator==(const Bar &, const Bar &) = default;
    };

    /** Works the bars out again and tells the views what changed. */
    void rebuild();

    WiFiBand m_band = WiFiBand::TwoPointFourGHz;
    QList<WiFiChannelTraffic> m_rows;
    double m_areaWidth = 0;
    /** False while QML is still setting the first values; one rebuild follows them. */
    bool m_isComplete = true;

    /** Every bar made so far: the shown ones first, then the hidden ones. */
    QList<Bar> m_bars;
    int m_shownCount = 0;
    bool m_isCompact = false;
    double m_barWidth = 0;
    bool m_isEmpty = true;
};
