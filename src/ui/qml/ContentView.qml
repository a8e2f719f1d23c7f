// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Window
import Pelorin

/**
 * The root of the panel: a fixed-width column on the panel gradient showing
 * either the dashboard or the settings screen. Owns the panel's own view
 * state; reads the monitor and the location authorizer and changes them
 * only through their operations.
 */
Item {
    id: root

    required property QtObject monitor
    required property QtObject locationAuthorizer
    property bool isDarkAppearance: Panel.isSystemAppearanceDark

    // View state, alive as long as the panel's view tree.
    property string activeScreen: "dashboard"
    property string activeDashboardTab: "wifiStats"
    property string copiedIPAddressField: ""
    property string selectedChannelBand: "2.4 GHz"
    property string speedTestTab: "testNow"

    readonly property real panelWidth: 440
    readonly property real panelPadding: 20
    readonly property bool isPaused: !monitor.isEnabled
    /** Whether the panel is on screen; nothing animates while it is not. */
    readonly property bool isShown: Window.window !== null && Window.window.visible

    readonly property var screenSpring: Panel.spring(0.32, 0.86)

    implicitWidth: panelWidth
    implicitHeight: (activeScreen === "settings" ? settingsSlot.implicitHeight : dashboardSlot.implicitHeight) + 2 * panelPadding
    width: implicitWidth
    height: implicitHeight
    clip: true

    Binding { target: Theme; property: "isPaused"; value: root.isPaused }
    Binding { target: Theme; property: "isDark"; value: root.isDarkAppearance }

    /** Shows a screen, sliding the dashboard in from the leading edge and the settings from the trailing one. */
    function showScreen(screen) {
        if (screen === activeScreen)
            return
        const toSettings = screen === "settings"
        const entering = toSettings ? settingsSlot : dashboardSlot
        const leaving = toSettings ? dashboardSlot : settingsSlot
        const distance = stage.width
        entering.jumpTo(toSettings ? distance : -distance, 0)
        entering.moveTo(0, 1)
        leaving.moveTo(toSettings ? distance : -distance, 0)
        activeScreen = screen
    }

    /** Puts an address on the clipboard and shows "Copied" on its button for 1.5 s. */
    function copyAddress(field, address) {
        if (!Panel.copyAddress(address))
            return
        copiedIPAddressField = field
        copiedReset.pendingField = field
        copiedReset.restart()
    }

    Timer {
        id: copiedReset
        property string pendingField
        interval: 1500
        onTriggered: {
            if (root.copiedIPAddressField === pendingField)
                root.copiedIPAddressField = ""
        }
    }

    PanelBackground {
        anchors.fill: parent
        isDark: root.isDarkAppearance
    }

    Item {
        id: stage
        x: root.panelPadding
        y: root.panelPadding
        width: root.panelWidth - 2 * root.panelPadding
        height: root.height - 2 * root.panelPadding

        ScreenSlot {
            id: dashboardSlot
            objectName: "dashboardScreen"
            width: stage.width
            spring: root.screenSpring
            implicitHeight: dashboard.implicitHeight

            DashboardScreen {
                id: dashboard
                width: parent.width
                monitor: root.monitor
                locationStatus: root.locationAuthorizer.status
                activeTab: root.activeDashboardTab
                copiedIPAddressField: root.copiedIPAddressField
                isShown: root.isShown && root.activeScreen === "dashboard"
                onTabSelected: tab => root.activeDashboardTab = tab
                onSettingsRequested: root.showScreen("settings")
                onCopyRequested: (field, address) => root.copyAddress(field, address)
                onLocationAccessRequested: {
                    // The footer link acts only while access is still refused.
                    const status = root.locationAuthorizer.status
                    if (status === 1 || status === 2)
                        root.locationAuthorizer.requestAccess()
                }
            }
        }

        ScreenSlot {
            id: settingsSlot
            objectName: "settingsScreen"
            width: stage.width
            spring: root.screenSpring
            implicitHeight: settings.implicitHeight
            x: stage.width
            opacity: 0

            SettingsScreen {
                id: settings
                width: parent.width
                onBack: root.showScreen("dashboard")
            }
        }
    }
}
