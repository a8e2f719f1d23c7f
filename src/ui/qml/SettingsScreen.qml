// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** The settings screen: for now only its way back to the dashboard. */
Column {
    id: screen
    signal back()

    spacing: 18

    Item {
        width: parent.width
        height: backButton.height

        Rectangle {
            id: backButton
            objectName: "backButton"
            anchors.right: parent.right
            width: 30
            height: 30
            radius: 15
            color: Theme.selectedFill

            Symbol {
                anchors.centerIn: parent
                name: "chevron.left"
                tint: Theme.primaryTone(0.7)
                pointSize: 13
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.back()
            }
            Accessible.role: Accessible.Button
            Accessible.onPressAction: screen.back()
        }
    }
}
