// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * One line of the speed-test history, or its header: date, network, down,
 * up, server and the server symbol, in fixed columns sharing their first
 * baseline. The date and the figures shrink a little rather than lose
 * digits when the desktop's font is wider than the column; the network and
 * the server are cut at the end. The date and the symbol show their tooltips under the pointer;
 * a row with the keyboard focus shows both and is read as one sentence.
 */
T.Control {
    id: row

    property bool isHeader: false
    property string dateText
    property string dateToolTip
    property string networkText
    property string downloadText
    property string uploadText
    property string serverName
    property string serverToolTip

    readonly property real columnSpacing: 12
    readonly property font cellFont: isHeader ? Theme.captionFont : Theme.footnoteFont
    readonly property font figureFont: isHeader ? Theme.captionFont : Theme.footnoteStrongFont
    readonly property color headerColor: Theme.secondaryTone(1.0)

    focusPolicy: isHeader ? Qt.NoFocus : Qt.StrongFocus
    hoverEnabled: !isHeader
    topPadding: isHeader ? 0 : 7
    bottomPadding: isHeader ? 6 : 7
    implicitHeight: cells.implicitHeight + topPadding + bottomPadding
    Accessible.role: isHeader ? Accessible.ColumnHeader : Accessible.ListItem
    Accessible.name: isHeader ? "" : [dateToolTip, networkText, downloadText, uploadText, serverToolTip].join(", ")
    Accessible.focusable: !isHeader
    Accessible.ignored: isHeader

    background: Item {
        FocusRing {
            control: row
            cornerRadius: 4
        }
    }

    contentItem: Row {
        id: cells
        spacing: row.columnSpacing

        PlainText {
            id: dateCell
            objectName: "dateCell"
            width: 92
            text: row.dateText
            font: row.cellFont
            color: row.isHeader ? row.headerColor : Theme.primaryTone(0.9)
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            Accessible.ignored: true
            HoverHandler { id: dateHover; enabled: !row.isHeader }
            PanelToolTip {
                visible: !row.isHeader && (dateHover.hovered || row.visualFocus)
                text: row.dateToolTip
            }
        }
        PlainText {
            objectName: "networkCell"
            width: 78
            text: row.networkText
            font: row.cellFont
            color: row.isHeader ? row.headerColor : Theme.primaryTone(0.9)
            Accessible.ignored: true
        }
        PlainText {
            objectName: "downloadCell"
            width: 60
            text: row.downloadText
            font: row.figureFont
            color: row.isHeader ? row.headerColor : Theme.tint(Theme.system(SystemColor.Green))
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            Accessible.ignored: true
        }
        PlainText {
            objectName: "uploadCell"
            width: 60
            text: row.uploadText
            font: row.figureFont
            color: row.isHeader ? row.headerColor : Theme.tint(Theme.system(SystemColor.Blue))
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            Accessible.ignored: true
        }
        PlainText {
            objectName: "serverCell"
            width: Math.max(0, row.availableWidth - 92 - 78 - 60 - 60 - 18 - 5 * row.columnSpacing)
            text: row.serverName
            font: row.cellFont
            color: row.isHeader ? row.headerColor : Theme.primaryTone(0.84)
            Accessible.ignored: true
        }
        Item {
            objectName: "serverSymbol"
            width: 18
            height: dateCell.height
            Symbol {
                visible: !row.isHeader
                anchors.centerIn: parent
                name: "server"
                pointSize: 11
                tint: Theme.secondaryTone(0.9)
            }
            HoverHandler { id: serverHover; enabled: !row.isHeader }
            PanelToolTip {
                visible: !row.isHeader && (serverHover.hovered || row.visualFocus)
                x: parent.width - implicitWidth
                text: row.serverToolTip
            }
        }
    }
}
