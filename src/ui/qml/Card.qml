// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** A card on the panel's material: content padded inside a rounded rectangle. */
Rectangle {
    id: card
    default property alias content: column.data
    property real horizontalPadding: Theme.cardPadding
    property real verticalPadding: Theme.cardPadding
    property alias spacing: column.spacing

    radius: Theme.cardRadius
    color: Theme.material
    implicitHeight: column.implicitHeight + 2 * verticalPadding

    Column {
        id: column
        x: card.horizontalPadding
        y: card.verticalPadding
        width: card.width - 2 * card.horizontalPadding
    }
}
