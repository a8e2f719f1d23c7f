// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * A capsule button with an optional symbol before its text: the footer's
 * Settings and Quit chips, and the kind for a "Run Test" button. By default
 * an accent-coloured label on the selected-tab fill; set the colours from
 * the Theme for other looks (the footer uses Theme.footerChip*).
 *
 *     PillButton { text: PanelViews.text("speedTest.button.run"); onClicked: monitor.startSpeedTest() }
 *     PillButton { symbol: "settings"; text: PanelViews.text("footer.settings"); contentColor: Theme.quietTone(0.45, 0.92) }
 */
PanelButton {
    id: button

    /** A symbol name (see Symbol); none when empty. */
    property string symbol
    property real symbolSize: 11
    /** Accent (gray while paused); set it for a disabled look, which `enabled` does not give by itself. */
    property color contentColor: Theme.accent

    horizontalPadding: 12
    verticalPadding: 8
    font: Theme.labelFont
    fillColor: Theme.selectedFill

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        Row {
            id: label
            anchors.centerIn: parent
            spacing: 6
            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.symbol.length > 0
                name: button.symbol
                tint: button.contentColor
                pointSize: button.symbolSize
            }
            PlainText {
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                font: button.font
                color: button.contentColor
                Accessible.ignored: true // the button reads its text itself
            }
        }
    }
}
