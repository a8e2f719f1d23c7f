// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** The settings screen: for now only its way back to the dashboard. */
Column {
    id: screen
    signal back()

    /** Gives the first control the focus (on arrival, or when the panel opens here). */
    function focusFirst(reason) {
        backButton.forceActiveFocus(reason)
    }

    spacing: Theme.screenSpacing

    Item {
        width: parent.width
        height: backButton.height

        IconButton {
            id: backButton
            objectName: "backButton"
            anchors.right: parent.right
            diameter: 30
            symbol: "chevron.left"
            symbolSize: 13
            symbolTint: Theme.primaryTone(0.7)
            text: Panel.text("settings.back")
            onClicked: screen.back()
        }
    }
}
