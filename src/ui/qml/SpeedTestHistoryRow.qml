// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * One row of the speed-test history, or its header: date, network, down,
 * up, server and the server symbol, in fixed columns sharing their first
 * baseline. A row takes up to two lines: the date breaks before its time,
 * the network and the server take a second line before they are cut at
 * the end. The figure cells show plain numbers under a header that names
 * the unit on its second line; the table gives every figure one size, the
 * one at which its widest figure fits (figurePixelSize). The date and
 * the symbol show their tooltips under the pointer; a row with the
 * keyboard focus shows both and is read as one sentence, in whole texts.
 */
T.Control {
    id: row

    property bool isHeader: false
    property string dateText
    property string dateToolTip
    property string networkText
    /** The whole figures with their unit, as the row is read out. */
    property string downloadText
    property string uploadText
    /** What the figure cells show: the number alone in a row, the title and the unit in the header. */
    property string downloadFigure: downloadText
    property string uploadFigure: uploadText
    property string serverName
    property string serverToolTip

    /** The size of every figure of the table, set by the table; the theme's size when they fit. */
    property int figurePixelSize: Theme.footnoteStrongFont.pixelSize

    readonly property real columnSpacing: 10
    readonly property real dateWidth: 66
    readonly property real networkWidth: 84
    readonly property real figureWidth: 44
    readonly property real symbolWidth: 18
    readonly property font cellFont: isHeader ? Theme.captionFont : Theme.footnoteFont
    readonly property font figureFont: isHeader ? Theme.captionFont
                                                : Theme.resizedFont(Theme.footnoteStrongFont, figurePixelSize)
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
            width: row.dateWidth
            text: row.dateText
            font: row.cellFont
            color: row.isHeader ? row.headerColor : Theme.primaryTone(0.9)
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            Accessible.ignored: true
            HoverHandler { id: dateHover; enabled: !row.isHeader }
            PanelToolTip {
                visible: !row.isHeader && (dateHover.hovered || row.visualFocus)
                text: row.dateToolTip
            }
        }
        PlainText {
            objectName: "networkCell"
            width: row.networkWidth
            text: row.networkText
            font: row.cellFont
            wrapMode: Text.Wrap
            maximumLineCount: 2
            color: row.isHeader ? row.headerColor : Theme.primaryTone(0.9)
            Accessible.ignored: true
        }
        PlainText {
            objectName: "downloadCell"
            width: row.figureWidth
            text: row.downloadFigure
            font: row.figureFont
            maximumLineCount: row.isHeader ? 2 : 1
            color: row.isHeader ? row.headerColor : Theme.tint(Theme.system(SystemColor.Green))
            Accessible.ignored: true
        }
        PlainText {
            objectName: "uploadCell"
            width: row.figureWidth
            text: row.uploadFigure
            font: row.figureFont
            maximumLineCount: row.isHeader ? 2 : 1
            color: row.isHeader ? row.headerColor : Theme.tint(Theme.system(SystemColor.Blue))
            Accessible.ignored: true
        }
        PlainText {
            objectName: "serverCell"
            width: Math.max(0, row.availableWidth - row.dateWidth - row.networkWidth - 2 * row.figureWidth
                                   - row.symbolWidth - 5 * row.columnSpacing)
            text: row.serverName
            font: row.cellFont
            wrapMode: Text.Wrap
            maximumLineCount: 2
            color: row.isHeader ? row.headerColor : Theme.primaryTone(0.84)
            Accessible.ignored: true
        }
        Item {
            objectName: "serverSymbol"
            width: row.symbolWidth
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
