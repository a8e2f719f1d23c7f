// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * The Internet Speed tab: its header, the Test Now / History sub-tabs, the
 * selected one's content and the footnote naming the server. It reads the
 * monitor and only ever calls `startSpeedTest`; the chosen sub-tab belongs
 * to the panel's root (`speedTestTab`), which outlives this tab's visits.
 */
Column {
    id: tab

    required property QtObject monitor
    property string speedTestTab: "testNow"
    /** Whether the panel shows this tab; the spinner turns only then. */
    property bool isShown: true
    signal speedTestTabSelected(string tab)

    spacing: Theme.sectionSpacing

    Row {
        objectName: "speedTestHeader"
        spacing: Theme.iconSpacing

        Item {
            width: Theme.symbolColumnWidth
            height: title.height
            Symbol {
                anchors.centerIn: parent
                name: "bolt.horizontal.circle"
                pointSize: 11
                tint: Theme.tint(Theme.system("blue"))
                opacity: 0.9
            }
        }
        PlainText {
            id: title
            text: Panel.text("speedTest.title")
            font: Theme.labelFont
            color: Theme.secondaryTone(1.0)
            Accessible.role: Accessible.Heading
        }
    }

    PanelTabBar {
        objectName: "speedTestTabBar"
        width: parent.width
        barRadius: Theme.chipRadius
        buttonVerticalPadding: 8
        objectNamePrefix: "speedTestTab_"
        tabs: [
            { id: "testNow", title: Panel.text("speedTest.tab.now") },
            { id: "history", title: Panel.text("speedTest.tab.history") },
        ]
        currentId: tab.speedTestTab
        onSelected: id => tab.speedTestTabSelected(id)
    }

    SpeedTestNow {
        objectName: "speedTestNow"
        width: parent.width
        visible: tab.speedTestTab === "testNow"
        status: tab.monitor.speedTestStatus
        isShown: tab.isShown && visible
        onRunRequested: tab.monitor.startSpeedTest()
    }

    SpeedTestHistory {
        objectName: "speedTestHistory"
        width: parent.width
        visible: tab.speedTestTab === "history"
        history: tab.monitor.displayedSpeedTestHistory
    }

    PlainText {
        objectName: "speedTestFootnote"
        width: parent.width
        text: Panel.format("speedTest.footnote",
                           [SpeedTestViews.serverLabel(tab.monitor.preferredSpeedTestServerMachine,
                                                       tab.monitor.availableSpeedTestServers)])
        font: Theme.footnoteFont
        color: Theme.secondaryTone(0.92)
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.WordWrap
        maximumLineCount: 3
    }
}
