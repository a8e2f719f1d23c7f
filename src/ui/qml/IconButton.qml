// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * A symbol-only button on a round (or capsule) fill: the copy buttons and
 * the settings screen's back button. `text` is required: it is the
 * accessible name, and it shows as a tooltip after the usual delay on hover
 * and on keyboard focus. `Accessible.description` can say more (the copy
 * buttons name the address they copy).
 *
 *     IconButton { symbol: "chevron.left"; text: Panel.text("settings.back"); diameter: 30; onClicked: back() }
 */
PanelButton {
    id: button

    property string symbol
    property color symbolTint: Theme.primaryTone(0.88)
    property real symbolSize: 12
    /** Width and height; 0 sizes it by the symbol and the paddings instead (a capsule). */
    property real diameter: 28
    property string toolTipText: text

    implicitWidth: diameter > 0 ? diameter : symbolSize + leftPadding + rightPadding
    implicitHeight: diameter > 0 ? diameter : symbolSize + topPadding + bottomPadding
    fillColor: Theme.selectedFill

    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: button.symbol
            tint: button.symbolTint
            pointSize: button.symbolSize
        }
    }

    PanelToolTip {
        visible: (button.hovered || button.visualFocus) && text.length > 0
        text: button.toolTipText
    }
}
