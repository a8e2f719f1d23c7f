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
 *     IconButton { symbol: "back"; text: PanelViews.text("settings.back"); diameter: 30; onClicked: back() }
 *
 * `isSpinning` turns the symbol while work runs (the channel scan); say so in
 * the `text` too, so a screen reader hears it on the focused button.
 */
PanelButton {
    id: button

    property string symbol
    property color symbolTint: Theme.primaryTone(0.88)
    property real symbolSize: 12
    /** Width and height; 0 sizes it by the symbol and the paddings instead (a capsule). */
    property real diameter: 28
    property string toolTipText: text
    /** Turns the symbol round while work it started runs (a scan); it stands upright again after. */
    property bool isSpinning: false

    implicitWidth: diameter > 0 ? diameter : symbolSize + leftPadding + rightPadding
    implicitHeight: diameter > 0 ? diameter : symbolSize + topPadding + bottomPadding
    fillColor: Theme.selectedFill

    contentItem: Item {
        Symbol {
            id: symbolImage
            objectName: "iconButtonSymbol"
            anchors.centerIn: parent
            name: button.symbol
            tint: button.symbolTint
            pointSize: button.symbolSize

            NumberAnimation on rotation {
                running: button.isSpinning && button.visible
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                onRunningChanged: {
                    if (!running)
                        symbolImage.rotation = 0
                }
            }
        }
    }

    PanelToolTip {
        visible: (button.hovered || button.visualFocus) && text.length > 0
        text: button.toolTipText
    }
}
