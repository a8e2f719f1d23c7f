// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * How busy each channel of one band is: a header with the scan time and the
 * scan button, the band picker, the bar chart, the recommended and the
 * current channel, and a note on saved recommendations. Everything is
 * recomputed from the monitor's published scan; the only state is the
 * panel's selected band, which this tab reports through `bandSelected`.
 */
Column {
    id: tab

    required property QtObject monitor
    property string selectedBand: "2.4 GHz"
    signal bandSelected(string band)

    readonly property var errorMessage: monitor.channelTrafficErrorMessage
    readonly property bool hasError: errorMessage !== null && errorMessage !== undefined
    readonly property var scannedAt: monitor.channelTrafficScannedAt
    readonly property bool isScanning: monitor.isScanningChannelTraffic
    readonly property string bandName: ChannelTraffic.bandName(selectedBand)
    readonly property var chartLayout: ChannelTraffic.chart(selectedBand, monitor.channelTraffic, chart.width - 2 * chart.padding)
    /** Moves whenever a profile or the current network changes, which the two queries below read. */
    property int profilesRevision: 0
    // The queries read the scan and the current network's profile; the blocks name both.
    readonly property var recommendedChannels: {
        monitor.channelTraffic
        profilesRevision
        return monitor.recommendedChannelsForBand(selectedBand)
    }
    readonly property var savedRecommendationDate: {
        profilesRevision
        return monitor.savedRecommendationDateForBand(selectedBand)
    }
    readonly property bool isOnSelectedBand: monitor.snapshot.bandLabel === selectedBand

    /** Where Tab enters the tab: the scan button. */
    function focusFirst(reason) {
        refreshButton.forceActiveFocus(reason)
    }

    spacing: Theme.sectionSpacing

    Connections {
        target: tab.monitor
        function onNetworkProfilesChanged() { ++tab.profilesRevision }
    }

    // Header: title, description and scan time on the left, the scan button on the right.
    Item {
        width: parent.width
        implicitHeight: Math.max(header.implicitHeight, refreshButton.implicitHeight)
        height: implicitHeight

        Column {
            id: header
            anchors.left: parent.left
            anchors.right: refreshButton.left
            anchors.rightMargin: 10
            spacing: 4

            Row {
                spacing: Theme.iconSpacing
                Item {
                    width: Theme.symbolColumnWidth
                    height: title.height
                    Symbol {
                        anchors.centerIn: parent
                        name: "wifi.router"
                        tint: Theme.tint(Theme.system("orange"))
                        pointSize: 11
                        opacity: 0.9
                    }
                }
                PlainText {
                    id: title
                    text: Panel.text("channelTraffic.title")
                    font: Theme.labelFont
                    color: Theme.secondaryTone(1.0)
                    Accessible.role: Accessible.Heading
                }
            }
            PlainText {
                width: parent.width
                text: Panel.text("channelTraffic.description")
                font: Theme.bodyFont
                color: Theme.primaryTone(0.84)
            }
            PlainText {
                objectName: "lastScan"
                width: parent.width
                visible: tab.scannedAt !== null && tab.scannedAt !== undefined
                text: visible ? Panel.format("channelTraffic.lastScan", [Panel.shortTime(tab.scannedAt)]) : ""
                font: Theme.labelMediumFont
                color: Theme.secondaryTone(0.88)
            }
        }

        IconButton {
            id: refreshButton
            objectName: "refreshButton"
            anchors.right: parent.right
            anchors.top: parent.top
            diameter: 0
            leftPadding: 10
            rightPadding: 10
            topPadding: 8
            bottomPadding: 8
            symbol: "arrow.circlepath"
            symbolSize: 13
            symbolTint: Theme.accent
            enabled: tab.monitor.isEnabled
            isSpinning: tab.isScanning
            // The name changes while a scan runs, so a screen reader on the button hears it start and end.
            text: tab.isScanning ? Panel.text("channelTraffic.scanning") : Panel.text("channelTraffic.scan")
            onClicked: tab.monitor.refreshChannelTraffic()
        }
    }

    SegmentedPicker {
        id: bandPicker
        objectName: "bandPicker"
        width: parent.width
        objectNamePrefix: "band_"
        tabs: [
            { id: "2.4 GHz", title: Panel.text("wifi.band.24") },
            { id: "5 GHz", title: Panel.text("wifi.band.5") },
        ]
        currentId: tab.selectedBand
        onSelected: id => tab.bandSelected(id)
    }

    PlainText {
        objectName: "channelTrafficError"
        width: parent.width
        visible: tab.hasError
        text: tab.hasError ? tab.errorMessage : ""
        wrapMode: Text.Wrap
        maximumLineCount: 4
        font: Theme.labelMediumFont
        color: Theme.tint(Theme.system("red"))
    }

    Column {
        objectName: "channelTrafficContent"
        width: parent.width
        visible: !tab.hasError
        spacing: 12

        ChannelBarChart {
            id: chart
            objectName: "channelChart"
            width: parent.width
            layout: tab.chartLayout
        }

        PlainText {
            objectName: "emptyBand"
            width: parent.width
            visible: tab.chartLayout.isEmpty
            text: Panel.format("channelTraffic.empty.band", [tab.bandName])
            font: Theme.labelMediumFont
            color: Theme.secondaryTone(1.0)
        }

        Row {
            width: parent.width
            spacing: 10

            // The pair keeps one height when one of them takes a second line; a band's number and
            // unit stay on one line ("2.4 GHz").
            readonly property real cardHeight: Math.max(recommendedCard.implicitHeight, currentChannelCard.implicitHeight)

            ChannelValueCard {
                id: recommendedCard
                objectName: "recommendedCard"
                width: (parent.width - parent.spacing) / 2
                height: parent.cardHeight
                title: Panel.text("channelTraffic.recommendedChannels")
                value: ChannelTraffic.recommendationText(tab.recommendedChannels)
                valueColor: Theme.tint(Theme.system("green"))
            }
            ChannelValueCard {
                id: currentChannelCard
                objectName: "currentChannelCard"
                width: (parent.width - parent.spacing) / 2
                height: parent.cardHeight
                title: Panel.text("channelTraffic.currentChannel")
                value: tab.isOnSelectedBand ? tab.monitor.snapshot.channelLabel
                                            : Panel.format("channelTraffic.notConnected.band", [tab.bandName.replace(" ", "\u00a0")])
                valueColor: tab.isOnSelectedBand ? Theme.primaryTone(0.86) : Theme.tint(Theme.system("orange"))
            }
        }

        PlainText {
            objectName: "savedRecommendationNote"
            width: parent.width
            visible: tab.savedRecommendationDate !== null && tab.savedRecommendationDate !== undefined
            text: visible ? Panel.text("channelTraffic.profileScope") + " "
                            + Panel.format("channelTraffic.lastScan", [Panel.shortTime(tab.savedRecommendationDate)]) : ""
            wrapMode: Text.Wrap
            maximumLineCount: 3
            font: Theme.footnoteFont
            color: Theme.secondaryTone(0.88)
        }
    }

    PlainText {
        objectName: "footnote"
        width: parent.width
        text: Panel.text("channelTraffic.footnote")
        wrapMode: Text.Wrap
        maximumLineCount: 2
        font: Theme.footnoteFont
        color: Theme.secondaryTone(0.92)
    }
}
