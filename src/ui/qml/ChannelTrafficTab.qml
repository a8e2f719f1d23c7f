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

    required property WiFiMonitor monitor
    /** A WiFiBand: 2.4 or 5 GHz. */
    property int selectedBand: WiFiBand.TwoPointFourGHz
    signal bandSelected(int band)

    readonly property bool hasError: monitor.hasChannelTrafficError
    readonly property bool isScanning: monitor.isScanningChannelTraffic
    readonly property string bandName: ChannelTrafficViews.bandName(selectedBand)
    readonly property bool isOnSelectedBand: monitor.snapshot.band === selectedBand

    /** Where Tab enters the tab: the scan button. */
    function focusFirst(reason) {
        refreshButton.forceActiveFocus(reason)
    }

    spacing: Theme.sectionSpacing

    ChannelRecommendationView {
        id: recommendation
        monitor: tab.monitor
        band: tab.selectedBand
    }

    ChannelChartModel {
        id: chartBars
        band: tab.selectedBand
        rows: tab.monitor.channelTraffic
        areaWidth: chart.width - 2 * chart.padding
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

            SymbolHeading {
                symbol: "channelTraffic"
                symbolTint: Theme.tint(Theme.system(SystemColor.Orange))

                CaptionText {
                    text: PanelViews.text("channelTraffic.title")
                    Accessible.role: Accessible.Heading
                }
            }
            PlainText {
                width: parent.width
                text: PanelViews.text("channelTraffic.description")
                font: Theme.bodyFont
                color: Theme.primaryTone(0.84)
            }
            PlainText {
                objectName: "lastScan"
                width: parent.width
                visible: tab.monitor.hasChannelTrafficScan
                text: visible ? PanelViews.format("channelTraffic.lastScan", [PanelViews.shortTime(tab.monitor.channelTrafficScannedAt)]) : ""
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
            symbol: "scan"
            symbolSize: 13
            symbolTint: Theme.accent
            enabled: tab.monitor.isEnabled
            isSpinning: tab.isScanning
            // The name changes while a scan runs, so a screen reader on the button hears it start and end.
            text: tab.isScanning ? PanelViews.text("channelTraffic.scanning") : PanelViews.text("channelTraffic.scan")
            onClicked: tab.monitor.refreshChannelTraffic()
        }
    }

    SegmentedPicker {
        id: bandPicker
        objectName: "bandPicker"
        width: parent.width
        objectNamePrefix: "band_"
        tabs: [
            TabChoice { name: "TwoPointFourGHz"; value: WiFiBand.TwoPointFourGHz; title: PanelViews.text("wifi.band.24") },
            TabChoice { name: "FiveGHz"; value: WiFiBand.FiveGHz; title: PanelViews.text("wifi.band.5") }
        ]
        selectedIndex: indexOfValue(tab.selectedBand)
        onSelected: index => tab.bandSelected(bandPicker.tabs[index].value)
    }

    PlainText {
        objectName: "channelTrafficError"
        width: parent.width
        visible: tab.hasError
        text: tab.monitor.channelTrafficErrorMessage
        wrapMode: Text.Wrap
        maximumLineCount: 4
        font: Theme.labelMediumFont
        color: Theme.tint(Theme.system(SystemColor.Red))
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
            bars: chartBars
        }

        PlainText {
            objectName: "emptyBand"
            width: parent.width
            visible: chartBars.isEmpty
            text: PanelViews.format("channelTraffic.empty.band", [tab.bandName])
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
                title: PanelViews.text("channelTraffic.recommendedChannels")
                value: recommendation.recommendationText
                valueColor: Theme.tint(Theme.system(SystemColor.Green))
            }
            ChannelValueCard {
                id: currentChannelCard
                objectName: "currentChannelCard"
                width: (parent.width - parent.spacing) / 2
                height: parent.cardHeight
                title: PanelViews.text("channelTraffic.currentChannel")
                value: tab.isOnSelectedBand ? tab.monitor.snapshot.channelLabel
                                            : PanelViews.format("channelTraffic.notConnected.band", [tab.bandName.replace(" ", "\u00a0")])
                valueColor: tab.isOnSelectedBand ? Theme.primaryTone(0.86) : Theme.tint(Theme.system(SystemColor.Orange))
            }
        }

        PlainText {
            objectName: "savedRecommendationNote"
            width: parent.width
            visible: text.length > 0
            text: recommendation.savedRecommendationNote
            wrapMode: Text.Wrap
            maximumLineCount: 3
            font: Theme.footnoteFont
            color: Theme.secondaryTone(0.88)
        }
    }

    PlainText {
        objectName: "footnote"
        width: parent.width
        text: PanelViews.text("channelTraffic.footnote")
        wrapMode: Text.Wrap
        maximumLineCount: 2
        font: Theme.footnoteFont
        color: Theme.secondaryTone(0.92)
    }
}
