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
    property list<speedTestServerOption> servers
    property bool isRefreshing: false
    property string refreshErrorMessage
    property bool hasRefreshError: false
    property string preferredMachine
    property bool hasPreferredMachine: false
    property bool isExpanded: false

    signal refreshRequested()
    signal machineChosen(string machine, bool hasMachine)
    signal expandedChangeRequested(bool expanded)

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

        CaptionText {
            id: caption
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - refreshButton.width - Theme.barSpacing
            text: PanelViews.text("settings.speedTestServer")
        }
        LinkButton {
            id: refreshButton
            objectName: "refreshServersButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: card.isRefreshing ? PanelViews.text("settings.refreshing") : PanelViews.text("settings.refresh")
            // Gray while refreshing as while paused: it cannot be pressed then.
            textColor: card.isRefreshing ? Theme.mutedGray : Theme.accent
            enabled: SettingsViews.isRefreshEnabled(card.isMuted, card.isRefreshing)
            onClicked: card.refreshRequested()
        }
    }

    ServerPicker {
        id: picker
        objectName: "serverPicker"
        width: parent.width
        servers: card.servers
        preferredMachine: card.preferredMachine
        hasPreferredMachine: card.hasPreferredMachine
        isEnabled: SettingsViews.isServerPickerEnabled(card.isMuted, card.isRefreshing, card.servers.length)
        isExpanded: card.isExpanded
        onExpandedChangeRequested: expanded => card.expandedChangeRequested(expanded)
        onMachineChosen: (machine, hasMachine) => card.machineChosen(machine, hasMachine)
    }

    PlainText {
        objectName: "refreshErrorText"
        visible: card.hasRefreshError
        width: parent.width
        text: card.hasRefreshError ? card.refreshErrorMessage : ""
        font: Theme.labelMediumFont
        color: Theme.system(SystemColor.Red)
        wrapMode: Text.WordWrap
        maximumLineCount: 4
    }

    SettingsNote {
        width: parent.width
        text: PanelViews.text("settings.speedTestServerHelp")
    }
}
