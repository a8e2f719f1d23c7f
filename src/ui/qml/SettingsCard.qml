// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * A card of the settings screen: its caption, then the content stacked
 * 12 apart. `caption` may be left empty when a card lays out its own
 * caption row.
 *
 *     SettingsCard { caption: Panel.text("settings.speedTestData"); SettingsNote { text: ... } }
 */
Card {
    id: card
    property string caption

    spacing: 12

    PlainText {
        objectName: "caption"
        visible: card.caption.length > 0
        width: parent.width
        text: card.caption
        font: Theme.labelFont
        color: Theme.secondaryTone(1.0)
    }
}
