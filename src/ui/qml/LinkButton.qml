// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * A text-only button drawn as coloured text, like a link: the footer's
 * "Allow Location for SSID Names" and the settings screen's text buttons
 * (the location button, Refresh, Clear Stored Data). In the accent colour
 * (gray while paused); set `textColor` for another tint (Clear Stored Data:
 * Theme.destructive). Its colour never follows `enabled` by itself: a
 * screen fading out is disabled too, and must not turn gray. The pointer
 * turns into a hand over it.
 *
 *     LinkButton { text: PanelViews.text("settings.refresh"); enabled: !isRefreshing; onClicked: refresh() }
 */
T.AbstractButton {
    id: button

    property color textColor: Theme.accent

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 0
    Accessible.name: text
    font: Theme.labelFont
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    contentItem: PlainText {
        text: button.text
        font: button.font
        color: button.textColor
        Accessible.ignored: true // the button reads its text itself
    }
    background: Item {
        FocusRing {
            control: button
            cornerRadius: Theme.focusRingGap
        }
    }

    HoverHandler {
        cursorShape: button.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
