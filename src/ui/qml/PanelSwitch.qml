// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * An on/off switch in the accent colour (gray while paused): the settings
 * screen's "Start at Login". Space and a click toggle it; `toggled` fires
 * for the user's changes only: write the model there, then bind `checked`
 * to the model again (the click replaced the binding), so the switch stays
 * true to the model after a refused write.
 * Its `text` is the accessible name; the label beside it is the caller's.
 *
 *     PanelSwitch {
 *         text: PanelViews.text("settings.startAtLogin")
 *         checked: entry.isEnabled
 *         onToggled: {
 *             entry.isEnabled = checked
 *             checked = Qt.binding(() => entry.isEnabled)
 *         }
 *     }
 */
T.Switch {
    id: panelSwitch

    property color tint: Theme.accent

    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    spacing: 0
    implicitWidth: implicitIndicatorWidth
    implicitHeight: implicitIndicatorHeight
    Accessible.name: text

    indicator: Rectangle {
        implicitWidth: 2 * Theme.sliderKnobSize
        implicitHeight: Theme.sliderKnobSize + 4
        radius: height / 2
        color: panelSwitch.checked ? panelSwitch.tint : Theme.sliderTrack

        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            x: panelSwitch.checked ? parent.width - width - 2 : 2
            y: 2
            width: Theme.sliderKnobSize
            height: Theme.sliderKnobSize
            radius: width / 2
            color: Theme.sliderKnob
            border.width: 1
            border.color: Theme.sliderKnobOutline

            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.InOutQuad } }
        }

        FocusRing {
            control: panelSwitch
            cornerRadius: parent.radius
        }
    }
    contentItem: Item {}
}
