// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * One direction of the speed test: symbol and title, then the figure in
 * large type, on the selected-tab fill. Read by screen readers as one
 * value ("Download: 94.3 Mbps").
 */
Rectangle {
    id: tile

    property string symbol
    property color baseTint
    property string title
    property string valueText

    readonly property real padding: 12

    implicitHeight: column.implicitHeight + 2 * padding
    radius: 14
    color: Theme.selectedFill
    Accessible.role: Accessible.StaticText
    Accessible.name: PanelViews.format("accessibility.labelledValue", [title, valueText])

    Column {
        id: column
        x: tile.padding
        y: tile.padding
        width: tile.width - 2 * tile.padding
        spacing: 6

        Row {
            spacing: Theme.iconSpacing
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: tile.symbol
                pointSize: 11
                tint: Theme.tint(tile.baseTint)
            }
            CaptionText {
                text: tile.title
                Accessible.ignored: true
            }
        }
        PlainText {
            objectName: "speedTileValue"
            width: parent.width
            text: tile.valueText
            font: Theme.readoutFont
            color: Theme.primaryTone(1.0)
            Accessible.ignored: true
        }
    }
}
