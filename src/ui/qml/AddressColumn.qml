// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** A caption over an address and its copy button. */
Column {
    id: column
    property string field
    property string caption
    property string address
    property bool isCopied
    /** The copy button's accessible name ("Copy local address"). */
    property string copyName
    signal copyRequested()

    readonly property bool isCopyable: PanelViews.isCopyableAddress(address)

    spacing: 8

    PlainText {
        width: parent.width
        text: column.caption.toUpperCase()
        font: Theme.captionFont
        color: Theme.secondaryTone(0.9)
        // The address below carries the caption as its name.
        Accessible.ignored: true
    }

    Item {
        width: parent.width
        height: Math.max(addressText.height, copyButton.height)
        readonly property real textWidth: width - copyButton.width - 8

        // Selectable while it fits; cut in the middle when it does not.
        TextInput {
            id: addressText
            objectName: "addressText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.textWidth
            visible: implicitWidth <= width
            readOnly: true
            selectByMouse: true
            text: column.address
            font: elided.font
            color: elided.color
            selectionColor: Theme.textSelection
            clip: true
            Accessible.name: column.caption
            Accessible.readOnly: true
        }
        PlainText {
            id: elided
            anchors.verticalCenter: parent.verticalCenter
            width: parent.textWidth
            visible: !addressText.visible
            elide: Text.ElideMiddle
            text: column.address
            font: Theme.addressFont
            color: Theme.primaryTone(0.86)
            Accessible.name: PanelViews.format("accessibility.labelledValue", [column.caption, column.address])
        }

        CopyButton {
            id: copyButton
            objectName: "copyButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            isCopied: column.isCopied
            isCopyable: column.isCopyable
            copyName: column.copyName
            address: column.address
            onClicked: column.copyRequested()
        }
    }
}
