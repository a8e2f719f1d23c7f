// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** The composite score with its status word. */
Card {
    id: tile
    property wifiSnapshot snapshot
    readonly property color tint: Theme.tint(Theme.statusColor(snapshot.status))

    horizontalPadding: Theme.tileHorizontalPadding
    verticalPadding: Theme.tileVerticalPadding
    spacing: 10

    Item {
        width: parent.width
        height: Math.max(titleRow.height, statusWord.height)

        SymbolHeading {
            id: titleRow
            anchors.verticalCenter: parent.verticalCenter
            symbol: "quality"
            symbolTint: tile.tint
            symbolSize: 10

            MetricInfoTitle {
                id: title
                objectName: "metricTitle"
                title: PanelViews.text("metric.quality.title")
                definition: PanelViews.text("metric.quality.definition")
                textColor: Theme.secondaryTone(0.96)
            }
        }
        PlainText {
            id: statusWord
            objectName: "statusWord"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width - titleRow.width - 8)
            horizontalAlignment: Text.AlignRight
            text: PanelViews.statusWord(tile.snapshot.status)
            font: Theme.footnoteBoldFont
            color: Theme.primaryTone(0.8)
        }
    }

    Row {
        spacing: 4
        PlainText {
            id: score
            objectName: "qualityScore"
            text: String(tile.snapshot.qualityScore)
            font: Theme.scoreFont
            color: tile.tint
            Accessible.name: PanelViews.format("accessibility.labelledValue", [title.title, PanelViews.qualityScore(tile.snapshot.qualityScore)])
        }
        PlainText {
            anchors.baseline: score.baseline
            text: "%"
            font: Theme.labelBoldFont
            color: Theme.primaryTone(0.72)
            // Read as part of the score.
            Accessible.ignored: true
        }
    }
}
