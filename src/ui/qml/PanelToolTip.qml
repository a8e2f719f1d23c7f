// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * A tooltip in the panel's look whose text is never read as markup. It
 * opens after the usual delay; bind `visible` to hover AND keyboard focus,
 * so that what a pointer reveals the keyboard reveals too:
 *
 *     PanelToolTip { visible: control.hovered || control.visualFocus; text: ... }
 *
 * For a plain item, a HoverHandler's `hovered` stands in for the control's.
 */
T.ToolTip {
    id: tip

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - 3
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding
    margins: 6
    padding: 6
    delay: Theme.toolTipDelayMS
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: PlainText {
        text: tip.text
        color: Theme.primaryTone(0.9)
        font: Theme.toolTipFont
    }
    background: Rectangle {
        radius: Theme.toolTipRadius
        color: Theme.floatingSurface
        border.color: Theme.toolTipOutline
    }
}
