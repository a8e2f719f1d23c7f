// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Shapes
import QtQuick.Templates as T
import Pelorin

/**
 * A metric's title over a dotted rule; its definition opens below it while
 * the pointer rests on it or the keyboard focus is on it (Tab stops here),
 * Space or Enter opens it again after Escape closed it. Screen readers hear
 * the title as the name and the definition as the description.
 */
T.AbstractButton {
    id: root

    property string title
    property string definition
    property color textColor
    readonly property bool isPopoverPresented: popover.opened

    text: title
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    padding: 0
    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    baselineOffset: label.baselineOffset

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: definition

    onClicked: popover.open()
    Keys.onEscapePressed: event => {
        event.accepted = popover.opened
        popover.close()
    }

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight + 2 + 1

        PlainText {
            id: label
            text: root.title
            elide: Text.ElideNone
            font: Theme.footnoteStrongFont
            color: root.textColor
            Accessible.ignored: true
        }

        // A one-point-high outline, dashed one on and two off, reads as a dotted rule.
        Shape {
            y: label.height + 2
            width: label.width
            height: 1
            ShapePath {
                strokeColor: Theme.withOpacity(root.textColor, 0.9)
                strokeWidth: 1
                strokeStyle: ShapePath.DashLine
                dashPattern: [1, 2]
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                startX: 0.5; startY: 0.5
                PathLine { x: label.width - 0.5; y: 0.5 }
            }
        }
    }

    background: Item {
        FocusRing {
            control: root
            cornerRadius: Theme.focusRingGap
        }
    }

    InfoPopover {
        id: popover
        objectName: "definitionPopover"
        isPresented: root.hovered || root.visualFocus
        text: root.definition
    }
}
