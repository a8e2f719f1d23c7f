// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** Five metric tiles with sparklines, the quality tile, then the IP addresses card. */
Column {
    id: tab
    property wifiSnapshot snapshot
    property metricHistory history
    property string externalIPAddress
    property string copiedIPAddressField
    signal copyRequested(string field, string address)

    readonly property real cellWidth: (width - Theme.sectionSpacing) / 2

    spacing: Theme.sectionSpacing

    Grid {
        objectName: "metricGrid"
        columns: 2
        columnSpacing: Theme.sectionSpacing
        rowSpacing: Theme.sectionSpacing
        verticalItemAlignment: Grid.AlignVCenter

        MetricTile {
            objectName: "tile_rate"
            width: tab.cellWidth
            symbol: "linkRate"
            titleKey: "metric.rate.title"
            definitionKey: "metric.rate.definition"
            baseTint: Theme.system(SystemColor.Green)
            valueText: PanelViews.linkRate(tab.snapshot.linkRateMbps)
            samples: tab.history.linkRate
            historyMetric: "linkRate"
            lower: 0
            upper: 900
        }
        MetricTile {
            objectName: "tile_snr"
            width: tab.cellWidth
            symbol: "snr"
            titleKey: "metric.snr.title"
            definitionKey: "metric.snr.definition"
            baseTint: Theme.system(SystemColor.Orange)
            valueText: PanelViews.decibels(tab.snapshot.snr)
            samples: tab.history.snr
            historyMetric: "snr"
            lower: 0
            upper: 50
        }
        MetricTile {
            objectName: "tile_signal"
            width: tab.cellWidth
            symbol: "signal"
            titleKey: "metric.signal.title"
            definitionKey: "metric.signal.definition"
            baseTint: Theme.system(SystemColor.Blue)
            valueText: PanelViews.dBm(tab.snapshot.signalDBm)
            samples: tab.history.signal
            historyMetric: "signal"
            lower: -90
            upper: -30
        }
        MetricTile {
            objectName: "tile_noise"
            width: tab.cellWidth
            symbol: "noise"
            titleKey: "metric.noise.title"
            definitionKey: "metric.noise.definition"
            baseTint: Theme.system(SystemColor.Teal)
            valueText: PanelViews.dBm(tab.snapshot.noiseDBm)
            valueNote: tab.snapshot.isNoiseEstimated ? PanelViews.text("metric.noise.estimated") : ""
            samples: tab.history.noise
            historyMetric: "noise"
            lower: -100
            upper: -40
        }
        MetricTile {
            objectName: "tile_latency"
            width: tab.cellWidth
            symbol: "latency"
            titleKey: "metric.latency.title"
            definitionKey: "metric.latency.definition"
            baseTint: PanelViews.latencyColor(tab.snapshot, Theme.isDark)
            valueText: PanelViews.latency(tab.snapshot)
            samples: tab.history.ping
            historyMetric: "ping"
            lower: 0
            upper: 120
        }
        QualityTile {
            objectName: "tile_quality"
            width: tab.cellWidth
            snapshot: tab.snapshot
        }
    }

    IPAddressesCard {
        width: parent.width
        localAddress: tab.snapshot.localIPAddress
        externalAddress: tab.externalIPAddress
        copiedIPAddressField: tab.copiedIPAddressField
        onCopyRequested: (field, address) => tab.copyRequested(field, address)
    }
}
