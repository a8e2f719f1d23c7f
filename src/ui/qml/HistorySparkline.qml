// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * A tile's sparkline as a button that opens the metric's link history (24
 * hours or 7 days) in a popover below it: a click, Enter or Space. The chart
 * is built when the popover opens and released when it closes.
 */
PanelButton {
    id: control
    objectName: "historyButton"

    property var samples: []
    property color tint
    property real lower
    property real upper
    /** The link history's name of the metric ("signal"). */
    property string historyMetric
    property string metricTitle

    text: PanelViews.format("history.title", [metricTitle])
    cornerRadius: 10
    implicitHeight: 28
    onClicked: popover.isOpen ? popover.close() : popover.open()

    contentItem: SparklineView {
        objectName: "sparkline"
        samples: control.samples
        tint: control.tint
        lower: control.lower
        upper: control.upper
    }

    PanelToolTip {
        visible: (control.hovered || control.visualFocus) && !popover.visible
        text: control.text
    }

    T.Popup {
        id: popover
        objectName: "historyPopover"
        readonly property bool isOpen: visible

        y: control.height + 8
        x: Math.round((control.width - width) / 2)
        width: Theme.historyPopoverWidth
        // The template computes no size of its own.
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        margins: 8
        padding: Theme.popoverPadding
        focus: true
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
        onClosed: control.forceActiveFocus(Qt.TabFocusReason)

        contentItem: Loader {
            objectName: "historyLoader"
            active: popover.visible
            focus: true
            sourceComponent: LinkHistoryView {
                metric: control.historyMetric
                title: control.text
                tint: control.tint
            }
        }
        background: Rectangle {
            radius: Theme.popoverRadius
            color: Theme.floatingSurface
            border.color: Theme.popoverOutline
        }
    }
}
