// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * A small indeterminate spinner: work is under way, with no measure of how
 * far along. Twelve short spokes in the given colour, fading round; it only
 * turns while `running` and visible, so a hidden panel costs nothing.
 * Screen readers hear its role ("busy indicator"); name it when the work
 * has no text of its own beside it.
 *
 *     PanelBusyIndicator { running: isTesting; tint: Theme.secondaryTone(1.0) }
 */
T.BusyIndicator {
    id: indicator

    property color tint: Theme.secondaryTone(1.0)
    property real diameter: 14

    implicitWidth: diameter
    implicitHeight: diameter
    padding: 0
    Accessible.role: Accessible.Indicator

    contentItem: Item {
        id: spokes
        readonly property int count: 12
        property int step: 0
        visible: indicator.running

        Repeater {
            model: spokes.count
            Rectangle {
                required property int index
                x: (spokes.width - width) / 2
                y: 0
                width: Math.max(1.5, indicator.diameter / 9)
                height: indicator.diameter * 0.28
                radius: width / 2
                color: indicator.tint
                // The newest spoke is darkest; those behind it fade.
                opacity: 1 - 0.75 * (((spokes.step - index + spokes.count) % spokes.count) / (spokes.count - 1))
                transform: Rotation {
                    origin.x: width / 2
                    origin.y: spokes.height / 2
                    angle: index * 360 / spokes.count
                }
            }
        }

        Timer {
            interval: 80
            repeat: true
            running: indicator.running && indicator.visible
            onTriggered: spokes.step = (spokes.step + 1) % spokes.count
        }
    }
}
