// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * The keyboard focus ring: an accent outline a little outside a control,
 * shown only while the control has focus from the keyboard (Tab, Shift+Tab,
 * arrows), never after a click. Put it inside a control's background:
 *
 *     background: Rectangle { radius: 8; FocusRing { control: myButton; cornerRadius: 8 } }
 */
Rectangle {
    /** The control whose `visualFocus` shows the ring. */
    property Item control
    /** The corner radius of the shape it surrounds; the ring's own grows by its offset. */
    property real cornerRadius: 0
    readonly property real offset: Theme.focusRingGap + Theme.focusRingWidth

    anchors.fill: parent
    anchors.margins: -offset
    radius: cornerRadius > 0 ? cornerRadius + offset : Theme.focusRingGap
    color: "transparent"
    border.width: Theme.focusRingWidth
    border.color: Theme.focusRing
    visible: control !== null && control.visualFocus
}
