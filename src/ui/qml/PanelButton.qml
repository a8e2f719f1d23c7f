// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * The base of every panel button: a Qt Quick Controls button (focus, Enter
 * and Space, hover and the accessible "push button" role come from the
 * toolkit) drawn on a rounded fill with an optional 1-point outline and the
 * focus ring. Give it a `text` even when it shows none: that is its
 * accessible name. Set `contentItem` for the label; PillButton, IconButton
 * and LinkButton are the ready-made kinds.
 *
 *     PanelButton {
 *         text: PanelViews.text("settings.nearestServer")   // the accessible name
 *         cornerRadius: Theme.chipRadius
 *         fillColor: Theme.selectedFill
 *         contentItem: Row { ... }
 *         onClicked: ...
 *     }
 */
T.AbstractButton {
    id: button

    property color fillColor: "transparent"
    property color hoveredFillColor: fillColor
    property color outlineColor: "transparent"
    property color hoveredOutlineColor: outlineColor
    /** Applies to the fill only, not to the label or the focus ring. */
    property real fillOpacity: 1
    /** A capsule unless told otherwise. */
    property real cornerRadius: height / 2
    /** Fill and outline follow the pointer in this many milliseconds (0: at once). */
    property int hoverAnimationMS: 0

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    // Stated, not left to the toolkit, which fills it in only once a screen reader is running.
    Accessible.name: text
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    background: Item {
        Rectangle {
            id: fill
            readonly property color outline: button.hovered ? button.hoveredOutlineColor : button.outlineColor
            anchors.fill: parent
            radius: button.cornerRadius
            opacity: button.fillOpacity
            color: button.hovered ? button.hoveredFillColor : button.fillColor
            border.width: outline.a > 0 ? 1 : 0
            border.color: outline
            Behavior on color {
                enabled: button.hoverAnimationMS > 0
                ColorAnimation { duration: button.hoverAnimationMS; easing.type: Easing.OutQuad }
            }
            Behavior on border.color {
                enabled: button.hoverAnimationMS > 0
                ColorAnimation { duration: button.hoverAnimationMS; easing.type: Easing.OutQuad }
            }
        }
        FocusRing {
            control: button
            cornerRadius: button.cornerRadius
        }
    }
}
