// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * A titled value on a soft fill: the Channel Traffic tab's Recommended
 * Channels and Current Channel. Read as one text, "Current Channel: Ch 36".
 * Title and value each wrap to a second line where a language needs it.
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
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            color: Theme.secondaryTone(0.96)
            Accessible.ignored: true
        }
        PlainText {
            objectName: "cardValue"
            width: parent.width
            text: card.value
            font: Theme.readoutSmallFont
            // A long value ("Not connected to 2.4 GHz", or its translation) takes a second line
            // first; only a word wider than the card shrinks, to four fifths of its size at most.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.round(Theme.readoutSmallFont.pixelSize * 0.8)
            color: card.valueColor
            Accessible.ignored: true
        }
    }
}
