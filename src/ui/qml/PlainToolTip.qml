// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls

/** A tooltip whose text is never read as markup. */
ToolTip {
    id: tip
    delay: 500
    contentItem: PlainText {
        text: tip.text
        color: Theme.primaryTone(0.9)
        font.pixelSize: 12
    }
    background: Rectangle {
        radius: 6
        color: Theme.isDark ? "#2b2f38" : "#fbfbfd"
        border.color: Theme.isDark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)
    }
}
