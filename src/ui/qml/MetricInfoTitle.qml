// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Pelorin

/** A metric's title over a dotted rule; resting the pointer on it shows the definition below. */
Item {
    id: root
    property string title
    property string definition
    property color textColor
    property bool isPopoverPresented: false

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight + 2 + 1
    width: implicitWidth
    height: implicitHeight
    baselineOffset: label.baselineOffset

    PlainText {
        id: label
        text: root.title
        elide: Text.ElideNone
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: root.textColor
    }

    // A one-point-high outline, dashed one on and two off, reads as a dotted rule.
    Shape {
        y: label.height + 2
        width: label.width
        height: 1
        ShapePath {
            strokeColor: Qt.rgba(root.textColor.r, root.textColor.g, root.textColor.b, root.textColor.a * 0.9)
            strokeWidth: 1
            strokeStyle: ShapePath.DashLine
            dashPattern: [1, 2]
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            startX: 0.5; startY: 0.5
            PathLine { x: label.width - 0.5; y: 0.5 }
        }
    }

    HoverHandler {
        onHoveredChanged: root.isPopoverPresented = hovered
    }

    onIsPopoverPresentedChanged: isPopoverPresented ? popover.open() : popover.close()

    Popup {
        id: popover
        objectName: "definitionPopover"
        y: root.height + 8
        width: 220 + 2 * padding
        margins: 8
        padding: 12
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        onClosed: root.isPopoverPresented = false

        contentItem: PlainText {
            objectName: "definitionText"
            width: 220
            wrapMode: Text.WordWrap
            maximumLineCount: 12
            elide: Text.ElideNone
            text: root.definition
            font.pixelSize: 12
            font.weight: Font.Medium
            // The definition stays readable while monitoring is paused.
            color: Panel.primaryTone(0.88, false, Theme.isDark)
        }
        background: Rectangle {
            radius: 10
            color: Theme.isDark ? "#2b2f38" : "#fbfbfd"
            border.color: Theme.isDark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.10)
        }
    }
}
