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
    signal copyRequested()

    readonly property bool isCopyable: Panel.isCopyableAddress(address)

    spacing: 8

    PlainText {
        width: parent.width
        text: column.caption.toUpperCase()
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: Theme.secondaryTone(0.9)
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
            selectionColor: Theme.system("blue")
            clip: true
        }
        PlainText {
            id: elided
            anchors.verticalCenter: parent.verticalCenter
            width: parent.textWidth
            visible: !addressText.visible
            elide: Text.ElideMiddle
            text: column.address
            font.pixelSize: 14
            font.weight: Font.DemiBold
            font.family: Panel.monospaceFamily
            color: Theme.primaryTone(0.86)
        }

        CopyButton {
            id: copyButton
            objectName: "copyButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            isCopied: column.isCopied
            isCopyable: column.isCopyable
            accessibleHint: column.caption
            onActivated: column.copyRequested()
        }
    }
}
