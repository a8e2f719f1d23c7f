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
    radius: 12
    color: Theme.white(Theme.isDark ? (Theme.isPaused ? 0.06 : 0.10) : (Theme.isPaused ? 0.18 : 0.28))
    border.width: 1
    border.color: Theme.white(Theme.isDark ? (Theme.isPaused ? 0.05 : 0.10) : (Theme.isPaused ? 0.12 : 0.22))

    Column {
        x: 12
        y: 9
        width: chip.width - 24
        spacing: 3

        PlainText {
            id: captionText
            width: parent.width
            text: chip.caption.toUpperCase()
            font.pixelSize: 10
            font.weight: Font.DemiBold
            color: Theme.secondaryTone(0.9)
        }
        PlainText {
            id: valueText
            width: parent.width
            text: chip.value
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: Theme.primaryTone(0.82)
        }
    }
}
