// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Layouts
import Pelorin

/** The joined network: status dot and name, then the band, protocol and channel chips. */
Card {
    id: header
    property wifiSnapshot snapshot

    readonly property bool chipsFitOnOneRow: PanelViews.chipsFitOnOneRow(
        [bandChip.implicitWidth, protocolChip.implicitWidth, channelChip.implicitWidth], Theme.sectionSpacing, width - 2 * horizontalPadding)

    spacing: 12

    Row {
        width: parent.width
        height: networkName.implicitHeight
        spacing: 10

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            radius: 5
            color: Theme.statusColor(header.snapshot.status)
        }
        PlainText {
            id: networkName
            objectName: "networkName"
            width: parent.width - 20
            text: header.snapshot.networkName
            font: Theme.headlineFont
            color: Theme.primaryTone(0.92)
        }
    }

    GridLayout {
        objectName: "linkChips"
        width: parent.width
        columns: header.chipsFitOnOneRow ? 3 : 2
        columnSpacing: Theme.sectionSpacing
        rowSpacing: 8

        LinkChip {
            id: bandChip
            Layout.fillWidth: true
            caption: PanelViews.text("hero.band")
            value: header.snapshot.bandLabel
        }
        LinkChip {
            id: protocolChip
            Layout.fillWidth: true
            caption: PanelViews.text("hero.protocol")
            value: header.snapshot.phyLabel
        }
        LinkChip {
            id: channelChip
            Layout.fillWidth: true
            Layout.columnSpan: header.chipsFitOnOneRow ? 1 : 2
            caption: PanelViews.text("hero.channel")
            value: header.snapshot.channelLabel
        }
    }
}
