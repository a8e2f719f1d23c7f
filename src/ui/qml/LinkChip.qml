// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** A caption over a value on a faint outlined rounded rectangle. */
Rectangle {
    id: chip
    property string caption
    property string value

    implicitWidth: Math.max(captionText.implicitWidth, valueText.implicitWidth) + 24
    implicitHeight: captionText.implicitHeight + 3 + valueText.implicitHeight + 18
    radius: Theme.chipRadius
    color: Theme.chipFill
    border.width: 1
    border.color: Theme.chipOutline

    Column {
        x: 12
        y: 9
        width: chip.width - 24
        spacing: 3

        PlainText {
            id: captionText
            width: parent.width
            text: chip.caption.toUpperCase()
            font: Theme.captionFont
            color: Theme.secondaryTone(0.9)
            // The value carries the caption in its name.
            Accessible.ignored: true
        }
        PlainText {
            id: valueText
            width: parent.width
            text: chip.value
            font: Theme.bodyStrongFont
            color: Theme.primaryTone(0.82)
            Accessible.name: PanelViews.format("accessibility.labelledValue", [chip.caption, chip.value])
        }
    }
}
