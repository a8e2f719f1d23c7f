// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * A stepped slider in the accent colour: the settings screen's polling
 * interval. Positions run from `from` to `to` in steps of 1 by default; the
 * arrow keys, Home/End and the pointer move it, and `moved` fires for the
 * user's changes only (write the model there, not on `valueChanged`).
 * `valueText` is what a screen reader hears for the value ("2.5s"): Qt 6.4
 * exposes a slider's value as a number, so the text goes into the
 * accessible description, which follows every move.
 *
 *     PanelSlider {
 *         to: options.length - 1
 *         value: currentPosition
 *         valueText: PanelViews.secondsLabel(pollingInterval)
 *         Accessible.name: PanelViews.text("settings.pollingInterval")
 *         onMoved: setPosition(value)
 *     }
 */
T.Slider {
    id: slider

    property string valueText
    property color tint: Theme.accent

    from: 0
    to: 1
    stepSize: 1
    snapMode: T.Slider.SnapAlways
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    padding: 0
    implicitWidth: 200
    implicitHeight: Math.max(implicitHandleHeight, Theme.sliderTrackHeight)

    Accessible.description: valueText

    background: Item {
        x: slider.leftPadding
        y: slider.topPadding + (slider.availableHeight - height) / 2
        width: slider.availableWidth
        height: Theme.sliderTrackHeight

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Theme.sliderTrack
        }
        Rectangle {
            width: slider.handle.x - slider.leftPadding + slider.handle.width / 2
            height: parent.height
            radius: height / 2
            color: slider.tint
        }
    }

    handle: Rectangle {
        x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
        y: slider.topPadding + (slider.availableHeight - height) / 2
        implicitWidth: Theme.sliderKnobSize
        implicitHeight: Theme.sliderKnobSize
        radius: width / 2
        color: Theme.sliderKnob
        border.width: 1
        border.color: Theme.sliderKnobOutline

        FocusRing {
            control: slider
            cornerRadius: parent.radius
        }
    }
}
