// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** One metric: icon, title with its definition on hover, the value, and its recent history. */
Card {
    id: tile
    property string symbol
    property string titleKey
    property string definitionKey
    property color baseTint
    property string valueText
    /** A small mark after the value, for a reading that was estimated. */
    property string valueNote
    property list<real> samples
    property real lower
    property real upper
    /** The link history's name of the metric ("signal"): the sparkline opens its chart. */
    property string historyMetric

    readonly property color tint: Theme.tint(baseTint)

    horizontalPadding: Theme.tileHorizontalPadding
    verticalPadding: Theme.tileVerticalPadding
    spacing: 10

    Item {
        width: parent.width
        height: Math.max(titleRow.y + titleRow.height, valueBox.y + valueBox.height)

        SymbolHeading {
            id: titleRow
            // Title and value share their first baseline.
            y: valueBox.isBelowTitle ? 0 : Math.max(0, value.baselineOffset - title.baselineOffset)
            symbol: tile.symbol
            symbolTint: tile.tint
            symbolSize: 10

            MetricInfoTitle {
                id: title
                objectName: "metricTitle"
                title: PanelViews.text(tile.titleKey)
                definition: PanelViews.text(tile.definitionKey)
                textColor: Theme.secondaryTone(0.96)
            }
        }

        Item {
            id: valueBox
            readonly property real noteWidth: note.visible ? note.implicitWidth + 3 : 0
            readonly property real roomBesideTitle: parent.width - titleRow.width - 8
            // A value too wide to stand beside the title at its full size (a long title or word in
            // some languages) takes a line of its own under it before it shrinks.
            readonly property bool isBelowTitle: value.implicitWidth + noteWidth > roomBesideTitle
            anchors.right: parent.right
            y: isBelowTitle ? titleRow.height + 2 : Math.max(0, title.baselineOffset - value.baselineOffset)
            width: Math.max(0, Math.min(value.implicitWidth + noteWidth, isBelowTitle ? parent.width : roomBesideTitle))
            height: value.height

            PlainText {
                id: value
                objectName: "metricValue"
                width: parent.width - parent.noteWidth
                horizontalAlignment: Text.AlignRight
                text: tile.valueText
                font: Theme.valueFont
                fontSizeMode: Text.HorizontalFit
                // May shrink to three quarters of its size to fit.
                minimumPixelSize: Math.round(Theme.valueFont.pixelSize * 0.75)
                color: tile.tint
                Accessible.name: PanelViews.format("accessibility.labelledValue", [title.title, tile.valueText])
            }
            PlainText {
                id: note
                objectName: "metricValueNote"
                anchors.right: parent.right
                anchors.baseline: value.baseline
                visible: text.length > 0
                text: tile.valueNote
                font: Theme.captionFont
                color: Theme.secondaryTone(0.9)
            }
        }
    }

    HistorySparkline {
        width: parent.width
        height: 28
        samples: tile.samples
        tint: tile.tint
        lower: tile.lower
        upper: tile.upper
        historyMetric: tile.historyMetric
        metricTitle: PanelViews.text(tile.titleKey)
    }
}
