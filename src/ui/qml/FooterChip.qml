// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** A symbol and a word on an outlined capsule that brightens under the pointer. */
Rectangle {
    id: chip
    property string symbol
    property string text
    readonly property bool isHovered: hover.hovered
    signal activated()

    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 12
    width: implicitWidth
    height: implicitHeight
    radius: height / 2

    color: Theme.isDark
        ? Theme.black(Theme.isPaused ? (isHovered ? 0.26 : 0.18) : (isHovered ? 0.40 : 0.30))
        : Theme.white(isHovered ? 0.72 : 0.46)
    border.width: 1
    border.color: Theme.isDark ? Theme.white(isHovered ? 0.18 : 0.10) : Theme.white(isHovered ? 0.58 : 0.30)
    Behavior on color { ColorAnimation { duration: 140; easing.type: Easing.OutQuad } }
    Behavior on border.color { ColorAnimation { duration: 140; easing.type: Easing.OutQuad } }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Symbol {
            anchors.verticalCenter: parent.verticalCenter
            name: chip.symbol
            tint: Theme.quietTone(0.45, 0.92)
            pointSize: 11
        }
        PlainText {
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.quietTone(0.45, 0.92)
        }
    }

    HoverHandler { id: hover }
    MouseArea {
        anchors.fill: parent
        onClicked: chip.activated()
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: activated()
}
