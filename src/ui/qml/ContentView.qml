// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Window
import Pelorin

/**
 * The root of the panel: a fixed-width column on the panel gradient showing
 * either the dashboard or the settings screen. Owns the panel's own view
 * state; reads the monitor and the location authorizer and changes them
 * only through their operations.
 *
 * Keyboard: Escape leaves the settings screen, and on the dashboard asks the
 * window to close the panel (`closeRequested`). Moving between the screens
 * takes the focus along, with the ring when the move came from the keyboard.
 */
Item {
    id: root

    required property WiFiMonitor monitor
    required property LocationAuthorizer locationAuthorizer
    /** Starting at login (the app's autostart entry), for the settings' StartAtLoginCard; null outside the app. */
    property StartAtLoginSetting startAtLogin: null
    property bool isDarkAppearance: PanelViews.isSystemAppearanceDark

    // View state, alive as long as the panel's view tree; the app keeps the screen and the tabs
    // across a release of the hidden panel and starts the next one from them.
    property string activeScreen: "dashboard"
    property string activeDashboardTab: "wifiStats"
    property string copiedIPAddressField: ""
    property int selectedChannelBand: WiFiBand.TwoPointFourGHz
    property string speedTestTab: "testNow"

    readonly property real panelWidth: Theme.panelWidth
    readonly property real panelPadding: Theme.panelPadding
    readonly property bool isPaused: !monitor.isEnabled
    /** Whether the panel is on screen; nothing animates while it is not. */
    readonly property bool isShown: Window.window !== null && Window.window.visible

    readonly property springMotion screenMotion: PanelViews.springMotion(0.32, 0.14)

    /** Escape on the dashboard: the window hides the panel (a standalone window stays). */
    signal closeRequested()

    implicitWidth: panelWidth
    implicitHeight: (activeScreen === "settings" ? settingsSlot.implicitHeight : dashboardSlot.implicitHeight) + 2 * panelPadding
    width: implicitWidth
    height: implicitHeight
    clip: true
    focus: true

    Keys.onEscapePressed: {
        if (activeScreen === "settings")
            showScreen("dashboard")
        else
            closeRequested()
    }

    Binding { target: Theme; property: "isPaused"; value: root.isPaused }
    Binding { target: Theme; property: "isDark"; value: root.isDarkAppearance }

    /**
     * Where the focus goes when the panel opens: the selected tab on the
     * dashboard, the first control on the settings screen. `fromKeyboard`
     * shows the focus ring at once.
     */
    function focusForOpening(fromKeyboard) {
        const reason = fromKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason
        if (activeScreen === "settings")
            settings.focusFirst(reason)
        else
            dashboard.focusSelectedTab(reason)
    }

    /** Shows a screen, sliding the dashboard in from the leading edge and the settings from the trailing one. */
    function showScreen(screen) {
        if (screen === activeScreen)
            return
        const focused = Window.activeFocusItem
        const reason = focused && focused.visualFocus ? Qt.TabFocusReason : Qt.OtherFocusReason
        const toSettings = screen === "settings"
        const entering = toSettings ? settingsSlot : dashboardSlot
        const leaving = toSettings ? dashboardSlot : settingsSlot
        const distance = stage.width
        entering.jumpTo(toSettings ? distance : -distance, 0)
        entering.moveTo(0, 1)
        leaving.moveTo(toSettings ? distance : -distance, 0)
        activeScreen = screen
        // Into the new screen (folded, as when first shown); back on the dashboard, to the chip that left it.
        if (toSettings) {
            settings.resetViewState()
            settings.focusFirst(reason)
        }
        else
            dashboard.focusSettings(reason)
    }

    /** Puts an address on the clipboard and shows "Copied" on its button for 1.5 s. */
    function copyAddress(field, address) {
        if (!PanelViews.copyAddress(address))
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
            isCurrent: root.activeScreen === "dashboard"
            motion: root.screenMotion
            implicitHeight: dashboard.implicitHeight
            // Where a panel rebuilt on the settings screen starts; the screen switch moves it from then on.
            x: root.activeScreen === "settings" ? -stage.width : 0
            opacity: root.activeScreen === "settings" ? 0 : 1

            DashboardScreen {
                id: dashboard
                width: parent.width
                monitor: root.monitor
                isLocationRefused: root.locationAuthorizer.isRefused
                activeTab: root.activeDashboardTab
                copiedIPAddressField: root.copiedIPAddressField
                selectedChannelBand: root.selectedChannelBand
                isShown: root.isShown && root.activeScreen === "dashboard"
                onTabSelected: tab => root.activeDashboardTab = tab
                speedTestTab: root.speedTestTab
                onSpeedTestTabSelected: tab => root.speedTestTab = tab
                onSettingsRequested: root.showScreen("settings")
                onCopyRequested: (field, address) => root.copyAddress(field, address)
                onChannelBandSelected: band => root.selectedChannelBand = band
                onLocationAccessRequested: {
                    // The footer link acts only while access is still refused.
                    if (root.locationAuthorizer.isRefused)
                        root.locationAuthorizer.requestAccess()
                }
            }
        }

        ScreenSlot {
            id: settingsSlot
            objectName: "settingsScreen"
            width: stage.width
            isCurrent: root.activeScreen === "settings"
            motion: root.screenMotion
            implicitHeight: settings.implicitHeight
            x: root.activeScreen === "settings" ? 0 : stage.width
            opacity: root.activeScreen === "settings" ? 1 : 0

            SettingsScreen {
                id: settings
                objectName: "settingsView"
                width: parent.width
                isMuted: root.isPaused
                permissionText: root.locationAuthorizer.permissionText
                locationButtonTitle: root.locationAuthorizer.buttonTitle
                availableSpeedTestServers: root.monitor.availableSpeedTestServers
                isRefreshingSpeedTestServers: root.monitor.isRefreshingSpeedTestServers
                speedTestServerRefreshErrorMessage: root.monitor.speedTestServerRefreshErrorMessage
                hasSpeedTestServerRefreshError: root.monitor.hasSpeedTestServerRefreshError
                pollingInterval: root.monitor.pollingInterval
                preferredSpeedTestServerMachine: root.monitor.preferredSpeedTestServerMachine
                hasPreferredSpeedTestServerMachine: root.monitor.hasPreferredSpeedTestServerMachine
                startAtLogin: root.startAtLogin
                onBack: root.showScreen("dashboard")
                onRequestLocationAccess: root.locationAuthorizer.requestAccess()
                // The monitor drops a second request while one runs.
                onRefreshSpeedTestServers: root.monitor.requestSpeedTestServerRefresh()
                onClearStoredSpeedTestData: { root.monitor.clearStoredSpeedTestData(); root.monitor.clearLinkHistory() }
                // The monitor snaps, stores and reschedules; it stores the chosen server.
                onPollingIntervalWritten: seconds => root.monitor.pollingInterval = seconds
                onPreferredSpeedTestServerMachineWritten: (machine, hasMachine) => {
                    if (hasMachine)
                        root.monitor.preferSpeedTestServer(machine)
                    else
                        root.monitor.preferNearestSpeedTestServer()
                }
            }
        }
    }
}
