// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** Copies an address; shows a green check while its field is the copied one. */
Item {
    id: button
    property bool isCopied
    property bool isCopyable
    property string accessibleHint
    signal activated()

    width: 28
    height: 28
    enabled: isCopyable

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.selectedFill
        opacity: 0.78
    }
    Symbol {
        anchors.centerIn: parent
        pointSize: 12
        name: button.isCopied ? "checkmark.circle.fill" : "square.on.square"
        tint: button.isCopied ? Theme.system("green")
            : button.isCopyable ? Theme.primaryTone(0.88) : Theme.secondaryTone(0.6)
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.activated()
    }

    Accessible.role: Accessible.Button
    Accessible.name: Panel.text(isCopied ? "ipAddresses.copied" : "ipAddresses.copy")
    Accessible.description: accessibleHint
    Accessible.onPressAction: activated()
}
