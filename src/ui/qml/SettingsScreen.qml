// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * The settings screen: network name access, the polling interval, the
 * speed-test server and the stored speed-test data, then "powered by" and
 * our logo. Holds no model state: the panel root hands in every value and
 * carries out every action, and the screen writes only the polling interval,
 * the preferred server (through the two `...Written` signals) and whether its
 * server list is unfolded. Each value that may be absent comes with a flag
 * that tells whether it is there.
 *
 * Keyboard: Tab walks Back, the location button, the slider, Refresh, the
 * picker (and its entries while unfolded), Clear Stored Data and the
 * start-at-login switch; Escape folds an open server list before the panel
 * root leaves the screen.
 */
Column {
    id: screen

    // Inputs, in the order the panel root builds them.
    property bool isMuted: false
    property string permissionText
    property string locationButtonTitle
    property list<real> pollingIntervalOptions: SettingsViews.pollingIntervalOptions
    property list<speedTestServerOption> availableSpeedTestServers
    property bool isRefreshingSpeedTestServers: false
    /** Why the last refresh failed, when `hasSpeedTestServerRefreshError`. */
    property string speedTestServerRefreshErrorMessage
    property bool hasSpeedTestServerRefreshError: false
    property real pollingInterval: 2.5
    /** The chosen machine when `hasPreferredSpeedTestServerMachine`; without one, the nearest server. */
    property string preferredSpeedTestServerMachine
    property bool hasPreferredSpeedTestServerMachine: false
    /** The app's autostart entry; null outside the app, which hides its card. */
    property StartAtLoginSetting startAtLogin: null

    // The screen's own state.
    property bool isServerListExpanded: false

    signal back()
    signal requestLocationAccess()
    signal refreshSpeedTestServers()
    signal clearStoredSpeedTestData()
    /** The two bindings: the panel root writes these to the monitor. */
    signal pollingIntervalWritten(real seconds)
    /** `hasMachine` false: the nearest server. */
    signal preferredSpeedTestServerMachineWritten(string machine, bool hasMachine)

    /** Gives the first control the focus (on arrival, or when the panel opens here). */
    function focusFirst(reason) {
        backButton.forceActiveFocus(reason)
    }

    /** Coming to the screen again starts with the server list folded. */
    function resetViewState() {
        serverCard.foldAtOnce()
    }

    spacing: Theme.screenSpacing

    Keys.onEscapePressed: event => {
        // An open list folds first; otherwise the panel root leaves the screen.
        event.accepted = serverCard.foldFromKeyboard()
    }

    // Header: title and subtitle, the back button on the trailing side.
    Item {
        width: parent.width
        implicitHeight: Math.max(titles.implicitHeight, backButton.height)

        Column {
            id: titles
            width: parent.width - backButton.width - Theme.sectionSpacing
            spacing: 6

            PlainText {
                objectName: "settingsTitle"
                width: parent.width
                text: PanelViews.text("settings.title")
                font: Theme.titleFont
                color: Theme.primaryTone(0.95)
                Accessible.role: Accessible.Heading
            }
            PlainText {
                width: parent.width
                text: PanelViews.text("settings.subtitle")
                font: Theme.subtitleFont
                color: Theme.secondaryTone(0.95)
                wrapMode: Text.WordWrap
                maximumLineCount: 3
            }
        }

        IconButton {
            id: backButton
            objectName: "backButton"
            anchors.right: parent.right
            diameter: 30
            symbol: "back"
            symbolSize: 13
            symbolTint: Theme.primaryTone(0.7)
            text: PanelViews.text("settings.back")
            onClicked: screen.back()
        }
    }

    // The cards. Room is left for more below the four.
    Column {
        width: parent.width
        spacing: Theme.sectionSpacing

        SettingsCard {
            objectName: "networkNameAccessCard"
            width: parent.width
            caption: PanelViews.text("settings.networkNameAccess")

            SettingsNote {
                objectName: "permissionText"
                width: parent.width
                text: screen.permissionText
            }
            LinkButton {
                objectName: "locationButton"
                text: screen.locationButtonTitle
                font: Theme.bodyStrongFont
                // Stays available while paused: access has nothing to do with monitoring.
                onClicked: screen.requestLocationAccess()
            }
        }

        PollingIntervalCard {
            objectName: "pollingIntervalCard"
            width: parent.width
            options: screen.pollingIntervalOptions
            pollingInterval: screen.pollingInterval
            onIntervalChosen: seconds => screen.pollingIntervalWritten(seconds)
        }

        SpeedTestServerCard {
            id: serverCard
            objectName: "speedTestServerCard"
            width: parent.width
            isMuted: screen.isMuted
            servers: screen.availableSpeedTestServers
            isRefreshing: screen.isRefreshingSpeedTestServers
            refreshErrorMessage: screen.speedTestServerRefreshErrorMessage
            hasRefreshError: screen.hasSpeedTestServerRefreshError
            preferredMachine: screen.preferredSpeedTestServerMachine
            hasPreferredMachine: screen.hasPreferredSpeedTestServerMachine
            isExpanded: screen.isServerListExpanded
            onExpandedChangeRequested: expanded => screen.isServerListExpanded = expanded
            onRefreshRequested: screen.refreshSpeedTestServers()
            onMachineChosen: (machine, hasMachine) => screen.preferredSpeedTestServerMachineWritten(machine, hasMachine)
        }

        SettingsCard {
            objectName: "speedTestDataCard"
            width: parent.width
            caption: PanelViews.text("settings.speedTestData")

            SettingsNote {
                width: parent.width
                text: PanelViews.text("settings.speedTestDataCleared")
            }
            LinkButton {
                objectName: "clearStoredDataButton"
                text: PanelViews.text("settings.clearSpeedTestData")
                font: Theme.bodyStrongFont
                textColor: Theme.destructive
                enabled: !screen.isMuted
                // At once, without asking: the note above says what goes.
                onClicked: screen.clearStoredSpeedTestData()
            }
        }

        StartAtLoginCard {
            objectName: "startAtLoginCard"
            width: parent.width
            entry: screen.startAtLogin
        }
    }

    PoweredByFooter {
        objectName: "poweredByFooter"
        width: parent.width
    }
}
