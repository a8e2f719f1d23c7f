// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** The local and the external address side by side, each with a copy button. */
Card {
    id: card
    property string localAddress
    property string externalAddress
    property string copiedIPAddressField
    signal copyRequested(string field, string address)

    horizontalPadding: 14
    verticalPadding: 13
    spacing: 14

    Row {
        spacing: 6
        Item {
            width: 12
            height: heading.height
            Symbol {
                anchors.centerIn: parent
                name: "network"
                tint: Theme.tint(Theme.system("indigo"))
                pointSize: 11
                opacity: 0.9
            }
        }
        PlainText {
            id: heading
            text: Panel.text("ipAddresses.title")
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: Theme.secondaryTone(1.0)
        }
    }

    Row {
        id: columns
        width: parent.width
        spacing: 14
        readonly property real columnWidth: (width - 2 * spacing - 1) / 2

        AddressColumn {
            id: localColumn
            objectName: "address_local"
            width: columns.columnWidth
            field: "local"
            caption: Panel.text("ipAddresses.local")
            address: card.localAddress
            isCopied: card.copiedIPAddressField === "local"
            onCopyRequested: card.copyRequested("local", address)
        }
        Item {
            width: 1
            height: Math.max(localColumn.height, externalColumn.height)
            Rectangle {
                y: 2
                width: 1
                height: parent.height - 4
                color: Theme.white(Theme.isDark ? (Theme.isPaused ? 0.08 : 0.16) : (Theme.isPaused ? 0.12 : 0.20))
            }
        }
        AddressColumn {
            id: externalColumn
            objectName: "address_external"
            width: columns.columnWidth
            field: "external"
            caption: Panel.text("ipAddresses.external")
            address: card.externalAddress
            isCopied: card.copiedIPAddressField === "external"
            onCopyRequested: card.copyRequested("external", address)
        }
    }
}
