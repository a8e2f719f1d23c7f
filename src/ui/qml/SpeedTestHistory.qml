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
            objectName: "speedTestHistoryHeader"
            width: parent.width
            isHeader: true
            dateText: SpeedTestViews.historyHeader("Date & Time")
            networkText: SpeedTestViews.historyHeader(PanelViews.text("speedTest.history.network"))
            downloadText: SpeedTestViews.historyHeader("Down")
            uploadText: SpeedTestViews.historyHeader("Up")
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
