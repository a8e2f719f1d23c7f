// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** Settings and Quit on either side, the refresh ring or the location link in the middle. */
Rectangle {
    id: bar
    property wifiSnapshot snapshot
    property real pollingInterval
    /** Whether location access is refused: the link to ask again stands where the ring was. */
    property bool isLocationRefused: false
    property bool isShown: true
    signal settingsRequested()
    signal locationAccessRequested()

    /** Gives the Settings chip the focus (coming back from the settings screen). */
    function focusSettings(reason) {
        settingsChip.forceActiveFocus(reason)
    }

    implicitHeight: Math.max(settingsChip.implicitHeight, quitChip.implicitHeight, 16) + 20
    radius: Theme.cardRadius
    color: Theme.material

    // In reading order, which is also the Tab order: Settings, the middle, Quit.
    FooterChip {
        id: settingsChip
        objectName: "settingsChip"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        symbol: "settings"
        text: PanelViews.text("footer.settings")
        onClicked: bar.settingsRequested()
    }

    LinkButton {
        objectName: "allowLocationLink"
        anchors.centerIn: parent
        visible: bar.isLocationRefused
        text: PanelViews.text("footer.allowLocation")
        onClicked: bar.locationAccessRequested()
    }

    RefreshRing {
        id: ring
        objectName: "refreshRing"
        anchors.centerIn: parent
        width: 16
        height: 16
        visible: !bar.isLocationRefused
        color: Theme.quietTone(0.4, 0.72)
        dotOpacity: Theme.isPaused ? 0.5 : 0.9
        progress: PanelViews.refreshProgress(new Date(), bar.snapshot.capturedAt, bar.pollingInterval)

        readonly property string updatedText: PanelViews.format("footer.updatedAt", [PanelViews.shortTime(bar.snapshot.capturedAt)])
        Accessible.role: Accessible.StaticText
        Accessible.name: updatedText

        // Redrawn at most every 0.05 s, and only while the panel is on screen.
        Timer {
            objectName: "refreshTicker"
            interval: 50
            repeat: true
            running: ring.visible && bar.isShown
            onTriggered: ring.progress = PanelViews.refreshProgress(new Date(), bar.snapshot.capturedAt, bar.pollingInterval)
        }
        HoverHandler { id: ringHover }
        PanelToolTip {
            visible: ringHover.hovered
            text: ring.updatedText
        }
    }

    FooterChip {
        id: quitChip
        objectName: "quitChip"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        symbol: "quit"
        text: PanelViews.text("footer.quit")
        onClicked: Qt.quit()
    }
}
