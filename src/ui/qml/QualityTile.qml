// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** The composite score with its status word. */
Card {
    id: tile
    property var snapshot
    readonly property color tint: Theme.tint(Theme.statusColor(snapshot.status))

    horizontalPadding: 14
    verticalPadding: 13
    spacing: 10

    Item {
        width: parent.width
        height: Math.max(titleRow.height, statusWord.height)

        Row {
            id: titleRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Item {
                width: 12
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
            text: Panel.text("status." + tile.snapshot.status)
            font.pixelSize: 11
            font.weight: Font.Bold
            color: Theme.primaryTone(0.8)
        }
    }

    Row {
        spacing: 4
        PlainText {
            id: score
            objectName: "qualityScore"
            text: String(tile.snapshot.qualityScore)
            font.pixelSize: 24
            font.weight: Font.Bold
            color: tile.tint
        }
        PlainText {
            anchors.baseline: score.baseline
            text: "%"
            font.pixelSize: 12
            font.weight: Font.Bold
            color: Theme.primaryTone(0.72)
        }
    }
}
