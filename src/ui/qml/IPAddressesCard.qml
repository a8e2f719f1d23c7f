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

    horizontalPadding: Theme.tileHorizontalPadding
    verticalPadding: Theme.tileVerticalPadding
    spacing: Theme.sectionSpacing

    SymbolHeading {
        symbol: "addresses"
        symbolTint: Theme.tint(Theme.system(SystemColor.Indigo))

        CaptionText {
            text: PanelViews.text("ipAddresses.title")
        }
    }

    Row {
        id: columns
        width: parent.width
        spacing: Theme.sectionSpacing
        readonly property real columnWidth: (width - 2 * spacing - 1) / 2

        AddressColumn {
            id: localColumn
            objectName: "address_local"
            width: columns.columnWidth
            field: "local"
            caption: PanelViews.text("ipAddresses.local")
            address: card.localAddress
            isCopied: card.copiedIPAddressField === "local"
            copyName: PanelViews.text("accessibility.copyLocalAddress")
            onCopyRequested: card.copyRequested("local", address)
        }
        Item {
            width: 1
            height: Math.max(localColumn.height, externalColumn.height)
            Rectangle {
                y: 2
                width: 1
                height: parent.height - 4
                color: Theme.divider
            }
        }
        AddressColumn {
            id: externalColumn
            objectName: "address_external"
            width: columns.columnWidth
            field: "external"
            caption: PanelViews.text("ipAddresses.external")
            address: card.externalAddress
            isCopied: card.copiedIPAddressField === "external"
            copyName: PanelViews.text("accessibility.copyExternalAddress")
            onCopyRequested: card.copyRequested("external", address)
        }
    }
}
