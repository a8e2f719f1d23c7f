// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * The settings card after the four: whether Pelorin starts at login. The
 * switch shows what the autostart entry says now (`entry.isEnabled` reads
 * the files, and changes when they do) and writes it when toggled. Without
 * an entry object (a panel outside the app) the card is not shown.
 *
 *     StartAtLoginCard { width: parent.width; entry: root.startAtLogin }
 */
Card {
    id: card

    property StartAtLoginSetting entry: null

    visible: entry !== null
    spacing: 12

    Item {
        width: parent.width
        height: Math.max(caption.implicitHeight, startSwitch.implicitHeight)

        CaptionText {
            id: caption
            anchors.left: parent.left
            anchors.right: startSwitch.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: PanelViews.text("settings.startAtLogin")
            Accessible.ignored: true // the switch reads it
        }
        PanelSwitch {
            id: startSwitch
            objectName: "startAtLoginSwitch"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: caption.text
            Accessible.description: help.text
            checked: card.entry !== null && card.entry.isEnabled
            onToggled: {
                card.entry.isEnabled = checked
                // A click replaced the binding; the entry's own state is the truth, written or not.
                checked = Qt.binding(() => card.entry !== null && card.entry.isEnabled)
            }
        }
    }
    PlainText {
        id: help
        width: parent.width
        text: PanelViews.text("settings.startAtLoginHelp")
        font: Theme.bodyFont
        color: Theme.primaryTone(0.84)
        wrapMode: Text.WordWrap
        maximumLineCount: 3
        Accessible.ignored: true // the switch's description
    }
}
