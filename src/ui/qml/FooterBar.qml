// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Controls
import Pelorin

/** Settings and Quit on either side, the refresh ring or the location link in the middle. */
Rectangle {
    id: bar
    property var snapshot
    property real pollingInterval
    property int locationStatus: 3
    property bool isShown: true
    signal settingsRequested()
    signal locationAccessRequested()

    readonly property bool isLocationRefused: locationStatus === 1 || locationStatus === 2

    implicitHeight: Math.max(settingsChip.implicitHeight, quitChip.implicitHeight, 16) + 20
    radius: Theme.cardRadius
    color: Theme.material

    FooterChip {
        id: settingsChip
        objectName: "settingsChip"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        symbol: "gearshape"
        text: Panel.text("footer.settings")
        onActivated: bar.settingsRequested()
    }
    FooterChip {
        id: quitChip
        objectName: "quitChip"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        symbol: "power"
        text: Panel.text("footer.quit")
        onActivated: Qt.quit()
    }

    PlainText {
        objectName: "allowLocationLink"
        anchors.centerIn: parent
        visible: bar.isLocationRefused
        text: Panel.text("footer.allowLocation")
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Theme.isPaused ? Theme.system("gray") : Theme.system("blue")
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: bar.locationAccessRequested()
        }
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
        progress: Panel.refreshProgress(new Date(), bar.snapshot.capturedAt, bar.pollingInterval)

        readonly property string updatedText: Panel.format("footer.updatedAt", [Panel.shortTime(bar.snapshot.capturedAt)])
        Accessible.name: updatedText

        // Redrawn at most every 0.05 s, and only while the panel is on screen.
        Timer {
            objectName: "refreshTicker"
            interval: 50
            repeat: true
            running: ring.visible && bar.isShown
            onTriggered: ring.progress = Panel.refreshProgress(new Date(), bar.snapshot.capturedAt, bar.pollingInterval)
        }
        HoverHandler { id: ringHover }
        PlainToolTip {
            visible: ringHover.hovered
            text: ring.updatedText
        }
    }
}
