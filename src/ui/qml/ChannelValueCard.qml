// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * A titled value on a soft fill: the Channel Traffic tab's Recommended
 * Channels and Current Channel. Read as one text, "Current Channel: Ch 36".
 */
Rectangle {
    id: card
    property string title
    property string value
    property color valueColor: Theme.primaryTone(0.86)

    radius: Theme.chipRadius
    color: Theme.withOpacity(Theme.selectedFill, 0.5)
    implicitHeight: column.implicitHeight + 2 * 10

    Accessible.role: Accessible.StaticText
    Accessible.name: PanelViews.format("accessibility.labelledValue", [title, value])

    Column {
        id: column
        x: 12
        y: 10
        width: card.width - 2 * 12
        spacing: 2

        PlainText {
            width: parent.width
            text: card.title
            font: Theme.footnoteStrongFont
            color: Theme.secondaryTone(0.96)
            Accessible.ignored: true
        }
        PlainText {
            objectName: "cardValue"
            width: parent.width
            text: card.value
            font: Theme.readoutSmallFont
            fontSizeMode: Text.HorizontalFit
            // May shrink to four fifths of its size to stay on one line.
            minimumPixelSize: Math.round(Theme.readoutSmallFont.pixelSize * 0.8)
            color: card.valueColor
            Accessible.ignored: true
        }
    }
}
