// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** The composite score with its status word. */
Card {
    id: tile
    property var snapshot
    readonly property color tint: Theme.tint(Theme.statusColor(snapshot.status))
    readonly property var statusWordKeys: ({
        excellent: "status.excellent", good: "status.good", fair: "status.fair",
        poor: "status.poor", offline: "status.offline"
    })

    horizontalPadding: Theme.tileHorizontalPadding
    verticalPadding: Theme.tileVerticalPadding
    spacing: 10

    Item {
        width: parent.width
        height: Math.max(titleRow.height, statusWord.height)

        Row {
            id: titleRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.iconSpacing

            Item {
                width: Theme.symbolColumnWidth
                height: title.height
                Symbol {
                    anchors.centerIn: parent
                    name: "checkmark.shield"
                    tint: tile.tint
                    pointSize: 10
                    opacity: 0.9
                }
            }
            MetricInfoTitle {
                id: title
                objectName: "metricTitle"
                title: Panel.text("metric.quality.title")
                definition: Panel.text("metric.quality.definition")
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
            text: Panel.text(tile.statusWordKeys[tile.snapshot.status] ?? "status.offline")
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
            Accessible.name: Panel.format("accessibility.labelledValue", [title.title, Panel.qualityScore(tile.snapshot.qualityScore)])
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
