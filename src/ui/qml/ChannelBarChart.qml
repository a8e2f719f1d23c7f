// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * One bar per displayed channel of a band, scaled to the busiest channel,
 * with the channel numbers below. Laid out by a ChannelChartModel; this
 * file only draws it.
 *
 * Keyboard: the chart is one Tab stop; Left and Right (Home, End) move
 * between the bars. A bar under the pointer or with the focus tells its
 * numbers in a tooltip, and a screen reader reads the same sentence.
 */
FocusScope {
    id: chart

    /** The bars and the chart's layout. */
    required property ChannelChartModel bars
    property int currentIndex: 0
    readonly property real padding: 12
    /** The bar under the pointer, else the focused one, else none (-1): the one the tooltip speaks of. */
    readonly property int toolTipIndex: {
        if (barHover.hovered) {
            const slot = bars.barWidth + bars.spacing
            return Math.max(0, Math.min(bars.count - 1, Math.floor(barHover.point.position.x / slot)))
        }
        return activeFocus ? currentIndex : -1
    }

    implicitHeight: column.implicitHeight + 2 * padding
    activeFocusOnTab: true

    Accessible.role: Accessible.List
    Accessible.name: PanelViews.text("channelTraffic.chart")

    function moveFocus(index) {
        currentIndex = Math.max(0, Math.min(bars.count - 1, index))
    }
    Keys.onLeftPressed: moveFocus(currentIndex - 1)
    Keys.onRightPressed: moveFocus(currentIndex + 1)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home)
            moveFocus(0)
        else if (event.key === Qt.Key_End)
            moveFocus(bars.count - 1)
        else
            return
        event.accepted = true
    }
    Connections {
        target: chart.bars
        function onCountChanged() {
            if (chart.currentIndex >= chart.bars.count)
                chart.currentIndex = 0
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.chipRadius
        color: Theme.selectedFill
        border.width: 1
        border.color: Theme.chartOutline
    }

    Column {
        id: column
        x: chart.padding
        y: chart.padding
        width: chart.width - 2 * chart.padding
        spacing: 10

        Row {
            id: barArea
            objectName: "barArea"
            height: chart.bars.areaHeight
            spacing: chart.bars.spacing

            // One hover area and one tooltip for all bars: a band switch then makes only the bars.
            HoverHandler { id: barHover }

            Repeater {
                id: barRepeater
                model: chart.bars

                Item {
                    id: bar
                    required property int index
                    required property int channel
                    required property real barHeight
                    required property real hue
                    required property color topColor
                    required property color bottomColor
                    required property string detail
                    /** False for a bar kept hidden for a band with more channels. */
                    required property bool shown
                    // What FocusRing looks for: focus that came from the keyboard (a bar takes no click focus).
                    readonly property bool visualFocus: activeFocus

                    objectName: shown ? "bar_" + channel : ""
                    visible: shown
                    width: chart.bars.barWidth
                    height: barArea.height
                    focus: index === chart.currentIndex

                    Accessible.role: Accessible.ListItem
                    Accessible.name: detail
                    Accessible.ignored: !shown
                    Accessible.focusable: true
                    Accessible.focused: activeFocus

                    Rectangle {
                        objectName: "barFill"
                        readonly property real hue: bar.hue
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: bar.barHeight
                        radius: Math.min(8, width / 2, height / 2)
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.withOpacity(Theme.tint(bar.topColor), 0.9) }
                            GradientStop { position: 1; color: Theme.withOpacity(Theme.tint(bar.bottomColor), 0.95) }
                        }
                        FocusRing {
                            control: bar
                            cornerRadius: parent.radius
                        }
                    }
                }
            }
        }

        Row {
            objectName: "labelRow"
            height: chart.bars.labelRowHeight
            spacing: chart.bars.spacing

            Repeater {
                model: chart.bars

                PlainText {
                    required property int channel
                    required property int labelFontSize
                    required property bool shown
                    objectName: shown ? "barLabel_" + channel : ""
                    visible: shown
                    width: chart.bars.barWidth
                    height: parent.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignTop
                    text: channel
                    font: Theme.chartLabelFont(labelFontSize)
                    fontSizeMode: Text.HorizontalFit
                    // May shrink to 70% of its size to fit across the bar.
                    minimumPixelSize: Math.max(1, Math.floor(labelFontSize * 0.7))
                    elide: Text.ElideNone
                    color: Theme.secondaryTone(0.92)
                    Accessible.ignored: true // the bar reads its channel itself
                }
            }
        }
    }

    PanelToolTip {
        objectName: "barToolTip"
        readonly property Item bar: chart.toolTipIndex >= 0 ? barRepeater.itemAt(chart.toolTipIndex) : null
        parent: bar ? bar : chart
        visible: bar !== null
        text: bar ? bar.detail : ""
        // Above the chart's top edge (the bars start there), not over the neighbouring bars.
        y: -chart.padding - implicitHeight - 3
    }
}
