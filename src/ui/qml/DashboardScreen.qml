// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** Header card, tab bar, the selected tab's content and the footer bar. */
Column {
    id: dashboard

    required property QtObject monitor
    property int locationStatus: 3
    property string activeTab: "wifiStats"
    property string copiedIPAddressField: ""
    property bool isShown: true

    signal tabSelected(string tab)
    signal settingsRequested()
    signal copyRequested(string field, string address)
    signal locationAccessRequested()

    spacing: 18

    Column {
        width: parent.width
        spacing: 14

        HeaderCard {
            width: parent.width
            snapshot: dashboard.monitor.snapshot
        }

        DashboardTabBar {
            width: parent.width
            activeTab: dashboard.activeTab
            onTabSelected: tab => dashboard.tabSelected(tab)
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
        }
    }

    FooterBar {
        width: parent.width
        snapshot: dashboard.monitor.snapshot
        pollingInterval: dashboard.monitor.pollingInterval
        locationStatus: dashboard.locationStatus
        isShown: dashboard.isShown
        onSettingsRequested: dashboard.settingsRequested()
        onLocationAccessRequested: dashboard.locationAccessRequested()
    }
}
