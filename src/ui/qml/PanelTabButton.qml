// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * One tab of a PanelTabBar: its title on a capsule, the selected one on the
 * brighter fill. Every tab is a Tab stop (Space or Enter selects it); the
 * bar also moves the selection and the focus with Left and Right. Made by
 * PanelTabBar from its `tabs`; not used on its own.
 */
T.TabButton {
    id: button

    property real verticalPaddingPoints: 10
    property int accessibleRole: Accessible.PageTab

    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    leftPadding: 4
    rightPadding: 4
    topPadding: verticalPaddingPoints
    bottomPadding: verticalPaddingPoints
    font: Theme.labelFont
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    Accessible.role: accessibleRole
    Accessible.name: text
    Accessible.selectable: true
    Accessible.selected: checked

    contentItem: Item {
        implicitWidth: title.implicitWidth
        implicitHeight: title.implicitHeight

        // Centred as a whole, so the title sits on the same pixels however wide the tab is.
        PlainText {
            id: title
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            text: button.text
            font: button.font
            color: button.checked ? Theme.primaryTone(0.9) : Theme.secondaryTone(0.95)
            Accessible.ignored: true // the tab reads its title itself
        }
    }

    background: Rectangle {
        radius: height / 2
        color: button.checked ? Theme.selectedFill : Theme.unselectedFill
        Behavior on color { ColorAnimation { duration: 280; easing.type: Easing.OutCubic } }
        FocusRing {
            control: button
            cornerRadius: parent.radius
        }
    }
}
