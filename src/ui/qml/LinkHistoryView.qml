// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * One metric of the link history: its title, a 24-hour or 7-day picker and
 * the chart, whose summary a screen reader hears (the range and the worst
 * hour); with nothing stored, the summary shows in its place.
 */
FocusScope {
    id: view

    property string metric
    property string title
    property color tint
    property int days: 1

    implicitWidth: Theme.historyPopoverWidth - 2 * Theme.popoverPadding
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 10

        PlainText {
            objectName: "historyTitle"
            width: parent.width
            text: view.title
            font: Theme.bodyStrongFont
            color: Theme.floatingText
            Accessible.role: Accessible.Heading
        }

        SegmentedPicker {
            id: rangePicker
            objectName: "historyRange"
            width: parent.width
            focus: true
            tabs: [TabChoice { name: "1"; value: 1; title: PanelViews.text("history.range.day") },
                   TabChoice { name: "7"; value: 7; title: PanelViews.text("history.range.week") }]
            selectedIndex: view.days === 7 ? 1 : 0
            onSelected: index => view.days = rangePicker.tabs[index].value
            objectNamePrefix: "range_"
        }

        LinkHistoryChart {
            id: chart
            objectName: "historyChart"
            width: parent.width
            height: Theme.historyChartHeight
            metric: view.metric
            days: view.days
            tint: view.tint
            textColor: Theme.floatingText
            offlineColor: Theme.mutedGray
            labelFont: Theme.captionFont
            visible: !isEmpty
            Accessible.role: Accessible.Chart
            Accessible.name: view.title
            Accessible.description: summary
        }

        PlainText {
            objectName: "historySummary"
            width: parent.width
            wrapMode: Text.WordWrap
            maximumLineCount: 4
            elide: Text.ElideNone
            text: chart.summary
            font: Theme.labelMediumFont
            color: Theme.floatingText
        }
    }
}
