// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * The speed-test server: its caption with Refresh (Refreshing... while the
 * list is being fetched), the server picker, the last refresh failure in
 * red and the note. Refresh stays available with an empty list; it rests
 * while paused or refreshing.
 */
SettingsCard {
    id: card

    property bool isMuted: false
    property var servers: []
    property bool isRefreshing: false
    property var refreshErrorMessage: null
    property var preferredMachine: null
    property bool isExpanded: false

    signal refreshRequested()
    signal machineChosen(var machine)
    signal expandedChangeRequested(bool expanded)

    readonly property bool hasRefreshError: refreshErrorMessage !== null && refreshErrorMessage !== undefined

    /** Folds the list without animation (the screen is shown anew). */
    function foldAtOnce() {
        picker.foldAtOnce()
    }

    /** Escape: folds an open list and tells whether there was one. */
    function foldFromKeyboard() {
        return picker.foldFromKeyboard()
    }

    Item {
        width: parent.width
        implicitHeight: Math.max(caption.implicitHeight, refreshButton.implicitHeight)

        PlainText {
            id: caption
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - refreshButton.width - Theme.barSpacing
            text: Panel.text("settings.speedTestServer")
            font: Theme.labelFont
            color: Theme.secondaryTone(1.0)
        }
        LinkButton {
            id: refreshButton
            objectName: "refreshServersButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: card.isRefreshing ? Panel.text("settings.refreshing") : Panel.text("settings.refresh")
            // Gray while refreshing as while paused: it cannot be pressed then.
            textColor: card.isRefreshing ? Theme.mutedGray : Theme.accent
            enabled: SettingsRules.isRefreshEnabled(card.isMuted, card.isRefreshing)
            onClicked: card.refreshRequested()
        }
    }

    ServerPicker {
        id: picker
        objectName: "serverPicker"
        width: parent.width
        servers: card.servers
        preferredMachine: card.preferredMachine
        isEnabled: SettingsRules.isServerPickerEnabled(card.isMuted, card.isRefreshing, card.servers.length)
        isExpanded: card.isExpanded
        onExpandedChangeRequested: expanded => card.expandedChangeRequested(expanded)
        onMachineChosen: machine => card.machineChosen(machine)
    }

    PlainText {
        objectName: "refreshErrorText"
        visible: card.hasRefreshError
        width: parent.width
        text: card.hasRefreshError ? String(card.refreshErrorMessage) : ""
        font: Theme.labelMediumFont
        color: Theme.system("red")
        wrapMode: Text.WordWrap
        maximumLineCount: 4
    }

    SettingsNote {
        width: parent.width
        text: Panel.text("settings.speedTestServerHelp")
    }
}
