// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * A card of the settings screen: its caption, then the content stacked
 * 12 apart. `caption` may be left empty when a card lays out its own
 * caption row.
 *
 *     SettingsCard { caption: PanelViews.text("settings.speedTestData"); SettingsNote { text: ... } }
 */
Card {
    id: card
    property string caption

    spacing: 12

    CaptionText {
        objectName: "caption"
        visible: card.caption.length > 0
        width: parent.width
        text: card.caption
    }
}
