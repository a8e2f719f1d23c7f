// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * Header card, tab bar, the selected tab's content and the footer bar.
 * Left and Right switch tabs from anywhere on the dashboard (the focus then
 * moves to the tab bar, since the control that had it may leave with its tab).
 */
Column {
    id: dashboard

    required property WiFiMonitor monitor
    /** Whether location access is refused; the footer then offers its link. */
    property bool isLocationRefused: false
    property string activeTab: "wifiStats"
    property string copiedIPAddressField: ""
    property int selectedChannelBand: WiFiBand.TwoPointFourGHz
    property bool isShown: true
    property string speedTestTab: "testNow"

    signal tabSelected(string tab)
    signal speedTestTabSelected(string tab)
    signal settingsRequested()
    signal copyRequested(string field, string address)
    signal channelBandSelected(int band)
    signal locationAccessRequested()

    function focusSelectedTab(reason) {
        tabBar.focusSelected(reason)
    }
    function focusSettings(reason) {
        footer.focusSettings(reason)
    }

    spacing: Theme.screenSpacing

    Keys.onLeftPressed: tabBar.selectRelative(-1)
    Keys.onRightPressed: tabBar.selectRelative(1)

    Column {
        width: parent.width
        spacing: Theme.sectionSpacing

        HeaderCard {
            width: parent.width
            snapshot: dashboard.monitor.snapshot
        }

        PanelTabBar {
            id: tabBar
            objectName: "dashboardTabBar"
            width: parent.width
            tabs: [
                TabChoice { name: "wifiStats"; title: PanelViews.text("dashboard.tab.wifiStats") },
                TabChoice { name: "internetSpeed"; title: PanelViews.text("dashboard.tab.internetSpeed") },
                TabChoice { name: "channelTraffic"; title: PanelViews.text("dashboard.tab.channelTraffic") }
            ]
            selectedIndex: indexOfName(dashboard.activeTab)
            onSelected: index => dashboard.tabSelected(tabBar.tabs[index].name)
        }

        TabContent {
            width: parent.width
            activeTab: dashboard.activeTab

            WiFiStatsTab {
                objectName: "wifiStatsTab"
                width: parent.width
                visible: dashboard.activeTab === "wifiStats"
                snapshot: dashboard.monitor.snapshot
                history: dashboard.monitor.history
                externalIPAddress: dashboard.monitor.externalIPAddress
                copiedIPAddressField: dashboard.copiedIPAddressField
                onCopyRequested: (field, address) => dashboard.copyRequested(field, address)
            }

            SpeedTestTab {
                objectName: "internetSpeedTab"
                width: parent.width
                visible: dashboard.activeTab === "internetSpeed"
                monitor: dashboard.monitor
                speedTestTab: dashboard.speedTestTab
                isShown: dashboard.isShown && visible
                onSpeedTestTabSelected: tab => dashboard.speedTestTabSelected(tab)
            }

            Card {
                objectName: "channelTrafficCard"
                width: parent.width
                visible: dashboard.activeTab === "channelTraffic"
                spacing: Theme.sectionSpacing

                ChannelTrafficTab {
                    objectName: "channelTrafficTab"
                    width: parent.width
                    monitor: dashboard.monitor
                    selectedBand: dashboard.selectedChannelBand
                    onBandSelected: band => dashboard.channelBandSelected(band)
                }
            }
        }
    }

    FooterBar {
        id: footer
        width: parent.width
        snapshot: dashboard.monitor.snapshot
        pollingInterval: dashboard.monitor.pollingInterval
        isLocationRefused: dashboard.isLocationRefused
        isShown: dashboard.isShown
        onSettingsRequested: dashboard.settingsRequested()
        onLocationAccessRequested: dashboard.locationAccessRequested()
    }
}
