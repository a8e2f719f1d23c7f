// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * History: the tests shown newest first in a table (date, network, down,
 * up, server), or an empty state before the first one. Each row is one
 * keyboard stop read as a whole; Up and Down move between rows.
 */
Item {
    id: historyView

    /** The monitor's displayed history, oldest first. */
    property list<speedTestSnapshot> history

    readonly property list<speedTestHistoryRow> rows: SpeedTestViews.historyRows(historyView.history)
    readonly property bool isEmpty: rows.length === 0
    /**
     * The figures show as plain numbers under a header that names their unit once: what the
     * unit's text puts before and after the number (" Mbps", or "\u00a0Mbit/s" in French).
     */
    readonly property list<string> mbpsAffixes: PanelViews.format("unit.mbps", ["\u0001"]).split("\u0001")
    readonly property string mbpsUnit: mbpsAffixes.join("").trim()
    function figureOf(text) {
        const before = mbpsAffixes[0]
        const after = mbpsAffixes[1]
        if (text.length > before.length + after.length && text.startsWith(before) && text.endsWith(after))
            return text.slice(before.length, text.length - after.length)
        return text
    }
    /**
     * One size for every figure of the table: the theme's, or the size at which the widest figure
     * of either column fits it, so that "291.0" and "92.4" read alike.
     */
    readonly property int figurePixelSize: {
        const size = Theme.footnoteStrongFont.pixelSize
        let widest = 0
        for (const row of rows) {
            widest = Math.max(widest, figureMetrics.advanceWidth(figureOf(row.downloadText)),
                              figureMetrics.advanceWidth(figureOf(row.uploadText)))
        }
        const room = header.figureWidth - 1
        return widest <= room ? size : Math.max(minimumFigurePixelSize, Math.floor(size * room / widest))
    }
    readonly property int minimumFigurePixelSize: 8

    FontMetrics {
        id: figureMetrics
        font: Theme.footnoteStrongFont
    }

    implicitHeight: isEmpty ? emptyState.height : table.implicitHeight
    height: implicitHeight

    Column {
        id: emptyState
        objectName: "speedTestHistoryEmpty"
        visible: historyView.isEmpty
        width: parent.width
        height: Math.max(110, implicitHeight)
        spacing: 6
        topPadding: Math.max(0, (110 - contentHeight) / 2)
        readonly property real contentHeight: emptySymbol.height + emptyTitle.implicitHeight + emptyMessage.implicitHeight + 2 * spacing

        Symbol {
            id: emptySymbol
            anchors.horizontalCenter: parent.horizontalCenter
            name: "emptyHistory"
            pointSize: 28
            tint: Theme.secondaryTone(0.7)
        }
        PlainText {
            id: emptyTitle
            anchors.horizontalCenter: parent.horizontalCenter
            text: PanelViews.text("speedTest.empty.title")
            font: Theme.bodyStrongFont
            color: Theme.primaryTone(0.9)
        }
        PlainText {
            id: emptyMessage
            anchors.horizontalCenter: parent.horizontalCenter
            text: PanelViews.text("speedTest.empty.message")
            font: Theme.toolTipFont
            color: Theme.secondaryTone(1.0)
        }
    }

    Column {
        id: table
        objectName: "speedTestHistoryTable"
        visible: !historyView.isEmpty
        width: parent.width
        spacing: 0

        SpeedTestHistoryRow {
            id: header
            objectName: "speedTestHistoryHeader"
            width: parent.width
            isHeader: true
            dateText: SpeedTestViews.historyHeader("Date & Time")
            networkText: SpeedTestViews.historyHeader(PanelViews.text("speedTest.history.network"))
            downloadText: SpeedTestViews.historyHeader("Down")
            uploadText: SpeedTestViews.historyHeader("Up")
            // The unit as its language writes it: upper case would turn megabits into megabytes.
            downloadFigure: downloadText + "\n" + historyView.mbpsUnit
            uploadFigure: uploadText + "\n" + historyView.mbpsUnit
            serverName: SpeedTestViews.historyHeader(PanelViews.text("speedTest.history.server"))
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Theme.divider
        }

        Repeater {
            id: rowRepeater
            model: historyView.rows

            Column {
                id: entry
                required property speedTestHistoryRow modelData
                required property int index
                width: historyView.width

                SpeedTestHistoryRow {
                    objectName: "speedTestHistoryRow_" + entry.index
                    width: parent.width
                    dateText: entry.modelData.dateText
                    dateToolTip: entry.modelData.dateToolTip
                    networkText: entry.modelData.networkText
                    downloadText: entry.modelData.downloadText
                    uploadText: entry.modelData.uploadText
                    serverName: entry.modelData.serverName
                    serverToolTip: entry.modelData.serverToolTip
                    downloadFigure: historyView.figureOf(entry.modelData.downloadText)
                    uploadFigure: historyView.figureOf(entry.modelData.uploadText)
                    figurePixelSize: historyView.figurePixelSize
                    Keys.onUpPressed: historyView.focusRow(entry.index - 1)
                    Keys.onDownPressed: historyView.focusRow(entry.index + 1)
                }
                Rectangle {
                    visible: entry.index < historyView.rows.length - 1
                    width: parent.width
                    height: 1
                    color: Theme.divider
                }
            }
        }
    }

    function focusRow(index) {
        const entry = rowRepeater.itemAt(index)
        if (entry)
            entry.children[0].forceActiveFocus(Qt.TabFocusReason)
    }
}
