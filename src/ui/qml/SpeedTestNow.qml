// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * Test Now: the status line with the run button, then by status the two
 * speed tiles with the progress line (running) or the server summary
 * (completed), or the failure in red. Everything follows the status; the
 * figures update at the pace the test reports them.
 */
Column {
    id: now

    property speedTestStatus status
    property bool isShown: true
    signal runRequested()

    readonly property testNowView view: SpeedTestViews.testNow(status)
    readonly property bool isRunning: status.kind === SpeedTestStatus.Running

    spacing: Theme.sectionSpacing

    Item {
        objectName: "speedTestStatusRow"
        width: parent.width
        height: Math.max(subtitle.implicitHeight, runButton.implicitHeight)

        PlainText {
            id: subtitle
            objectName: "speedTestSubtitle"
            anchors.left: parent.left
            anchors.right: runButton.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: text.length > 0
            text: now.view.subtitle
            font: Theme.bodyFont
            color: Theme.primaryTone(0.84)
            wrapMode: Text.WordWrap
            maximumLineCount: 2
        }

        PillButton {
            id: runButton
            objectName: "speedTestRunButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: now.view.runButtonLabel
            /** Pressed from the keyboard: the focus comes back when the test ends, so "Run Again" is read out. */
            property bool takesFocusBack: false
            property bool hadVisualFocus: false
            enabled: now.view.isRunButtonEnabled
            contentColor: now.isRunning ? Theme.mutedGray : Theme.accent
            onClicked: {
                takesFocusBack = activeFocus
                hadVisualFocus = visualFocus
                now.runRequested()
            }
            onEnabledChanged: {
                if (enabled && takesFocusBack && now.isShown) {
                    const reason = hadVisualFocus ? Qt.TabFocusReason : Qt.OtherFocusReason
                    forceActiveFocus(reason)
                    // Disabling cleared the reason while the button kept the focus; the ring comes back with it.
                    focusReason = reason
                }
                if (enabled)
                    takesFocusBack = false
            }
        }
    }

    Row {
        objectName: "speedTiles"
        visible: now.view.showsSpeedTiles
        width: parent.width
        spacing: Theme.sectionSpacing

        SpeedTile {
            objectName: "speedTile_download"
            width: (parent.width - parent.spacing) / 2
            symbol: "download"
            baseTint: Theme.system(SystemColor.Green)
            title: PanelViews.text("speedMetric.download")
            valueText: now.view.downloadText
        }
        SpeedTile {
            objectName: "speedTile_upload"
            width: (parent.width - parent.spacing) / 2
            symbol: "upload"
            baseTint: Theme.system(SystemColor.Blue)
            title: PanelViews.text("speedMetric.upload")
            valueText: now.view.uploadText
        }
    }

    Row {
        objectName: "speedTestProgress"
        visible: now.isRunning
        width: parent.width
        spacing: 10

        PanelBusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            running: now.isRunning && now.isShown
            tint: Theme.secondaryTone(1.0)
            Accessible.name: progressMessage.text
        }
        PlainText {
            id: progressMessage
            objectName: "speedTestProgressMessage"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 24
            text: now.view.progressMessage
            font: Theme.labelMediumFont
            color: Theme.secondaryTone(1.0)
        }
    }

    PlainText {
        objectName: "speedTestServerSummary"
        visible: text.length > 0
        width: parent.width
        text: now.view.serverSummary
        font: Theme.labelMediumFont
        color: Theme.secondaryTone(1.0)
    }

    PlainText {
        objectName: "speedTestFailure"
        visible: text.length > 0
        width: parent.width
        text: now.view.failureMessage
        font: Theme.labelMediumFont
        color: Theme.isPaused ? Theme.withOpacity(Theme.mutedGray, 0.8) : Theme.system(SystemColor.Red)
        wrapMode: Text.WordWrap
        maximumLineCount: 4
    }
}
