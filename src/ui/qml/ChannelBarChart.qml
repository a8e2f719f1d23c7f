// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * One bar per displayed channel of a band, scaled to the busiest channel,
 * with the channel numbers below. Laid out by ChannelTraffic.chart(); this
 * file only draws it.
 *
 * Keyboard: the chart is one Tab stop; Left and Right (Home, End) move
 * between the bars. A bar under the pointer or with the focus tells its
 * numbers in a tooltip, and a screen reader reads the same sentence.
 */
FocusScope {
    id: chart

    /** From ChannelTraffic.chart(band, rows, width). */
    required property var layout
    property int currentIndex: 0
    readonly property var bars: layout.bars
    readonly property real padding: 12
    /** The bar under the pointer, else the focused one, else none (-1): the one the tooltip speaks of. */
    readonly property int toolTipIndex: {
        if (barHover.hovered) {
            const slot = chart.layout.barWidth + chart.layout.spacing
            return Math.max(0, Math.min(bars.length - 1, Math.floor(barHover.point.position.x / slot)))
        }
        return activeFocus ? currentIndex : -1
    }

    implicitHeight: column.implicitHeight + 2 * padding
    activeFocusOnTab: true

    Accessible.role: Accessible.List
    Accessible.name: Panel.text("channelTraffic.chart")

    function moveFocus(index) {
        currentIndex = Math.max(0, Math.min(bars.length - 1, index))
    }
    Keys.onLeftPressed: moveFocus(currentIndex - 1)
    Keys.onRightPressed: moveFocus(currentIndex + 1)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home)
            moveFocus(0)
        else if (event.key === Qt.Key_End)
            moveFocus(bars.length - 1)
        else
            return
        event.accepted = true
    }
    onBarsChanged: {
        if (currentIndex >= bars.length)
            currentIndex = 0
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
            height: chart.layout.areaHeight
            spacing: chart.layout.spacing

            // One hover area and one tooltip for all bars: a band switch then makes only the bars.
            HoverHandler { id: barHover }

            Repeater {
                id: barRepeater
                model: chart.bars

                Item {
                    id: bar
                    required property var modelData
                    required property int index
                    // What FocusRing looks for: focus that came from the keyboard (a bar takes no click focus).
                    readonly property bool visualFocus: activeFocus

                    objectName: "bar_" + modelData.channel
                    width: chart.layout.barWidth
                    height: barArea.height
                    focus: index === chart.currentIndex

                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.detail
                    Accessible.focusable: true
                    Accessible.focused: activeFocus

                    Rectangle {
                        objectName: "barFill"
                        readonly property real hue: bar.modelData.hue
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: bar.modelData.height
                        radius: Math.min(8, width / 2, height / 2)
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.withOpacity(Theme.tint(bar.modelData.topColor), 0.9) }
                            GradientStop { position: 1; color: Theme.withOpacity(Theme.tint(bar.modelData.bottomColor), 0.95) }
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
            height: chart.layout.labelRowHeight
            spacing: chart.layout.spacing

            Repeater {
                model: chart.bars

                PlainText {
                    required property var modelData
                    objectName: "barLabel_" + modelData.channel
                    width: chart.layout.barWidth
                    height: parent.height
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignTop
                    text: modelData.channel
                    font: Theme.chartLabelFont(modelData.labelFontSize)
                    fontSizeMode: Text.HorizontalFit
                    // May shrink to 70% of its size to fit across the bar.
                    minimumPixelSize: Math.max(1, Math.floor(modelData.labelFontSize * 0.7))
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
        text: bar ? chart.bars[chart.toolTipIndex].detail : ""
        // Above the chart's top edge (the bars start there), not over the neighbouring bars.
        y: -chart.padding - implicitHeight - 3
    }
}
