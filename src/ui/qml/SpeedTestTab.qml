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

    required property WiFiMonitor monitor
    property string speedTestTab: "testNow"
    /** Whether the panel shows this tab; the spinner turns only then. */
    property bool isShown: true
    signal speedTestTabSelected(string tab)

    spacing: Theme.sectionSpacing

    SymbolHeading {
        objectName: "speedTestHeader"
        symbol: "speedTest"
        symbolTint: Theme.tint(Theme.system(SystemColor.Blue))

        CaptionText {
            text: PanelViews.text("speedTest.title")
            Accessible.role: Accessible.Heading
        }
    }

    PanelTabBar {
        id: subTabBar
        objectName: "speedTestTabBar"
        width: parent.width
        barRadius: Theme.chipRadius
        buttonVerticalPadding: 8
        objectNamePrefix: "speedTestTab_"
        tabs: [
            TabChoice { name: "testNow"; title: PanelViews.text("speedTest.tab.now") },
            TabChoice { name: "history"; title: PanelViews.text("speedTest.tab.history") }
        ]
        selectedIndex: indexOfName(tab.speedTestTab)
        onSelected: index => tab.speedTestTabSelected(subTabBar.tabs[index].name)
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
        text: PanelViews.format("speedTest.footnote",
                                [SpeedTestViews.serverLabel(tab.monitor.preferredSpeedTestServerMachine,
                                                            tab.monitor.hasPreferredSpeedTestServerMachine,
                                                            tab.monitor.availableSpeedTestServers)])
        font: Theme.footnoteFont
        color: Theme.secondaryTone(0.92)
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.WordWrap
        maximumLineCount: 3
    }
}
