// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * A definition or explanation in a small floating panel below its parent:
 * 220 points of wrapped text padded 12. It never takes the focus, so the
 * keyboard stays where it was. Drive it from hover and keyboard focus
 * together and write its closing back (a click elsewhere or Escape closes it):
 *
 *     InfoPopover {
 *         isPresented: control.hovered || control.visualFocus
 *         text: definition
 *     }
 *
 * MetricInfoTitle is the ready-made title that opens one.
 */
T.Popup {
    id: popover

    property bool isPresented: false
    property string text

    y: parent ? parent.height + 8 : 0
    width: Theme.popoverTextWidth + leftPadding + rightPadding
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    margins: 8
    padding: Theme.popoverPadding
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent

    onIsPresentedChanged: isPresented ? open() : close()

    contentItem: PlainText {
        objectName: "definitionText"
        width: Theme.popoverTextWidth
        wrapMode: Text.WordWrap
        maximumLineCount: 12
        elide: Text.ElideNone
        text: popover.text
        font: Theme.labelMediumFont
        color: Theme.floatingText
    }
    background: Rectangle {
        radius: Theme.popoverRadius
        color: Theme.floatingSurface
        border.color: Theme.popoverOutline
    }
}
