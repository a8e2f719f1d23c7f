// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * The polling interval: its caption with the current interval, a slider
 * over the options (arrow keys move one option at a time), a label per
 * option with the current one heavier, and the note. Moving the slider
 * writes the option at the new position through `intervalChosen`; the
 * slider's own position always follows `pollingInterval`, so an interval
 * that is not an option sits at the first position under its own label.
 */
SettingsCard {
    id: card

    /** The intervals in seconds, shortest first. */
    property list<real> options
    property real pollingInterval
    signal intervalChosen(real seconds)

    readonly property string currentLabel: PanelViews.secondsLabel(pollingInterval)

    Item {
        width: parent.width
        implicitHeight: Math.max(caption.implicitHeight, currentValue.implicitHeight)

        CaptionText {
            id: caption
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - currentValue.width - Theme.barSpacing
            text: PanelViews.text("settings.pollingInterval")
        }
        PlainText {
            id: currentValue
            objectName: "currentIntervalLabel"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: card.currentLabel
            font: Theme.bodyStrongFont
            color: Theme.primaryTone(0.88)
            Accessible.ignored: true // the slider reads it out
        }
    }

    PanelSlider {
        id: slider
        objectName: "pollingIntervalSlider"
        width: parent.width
        to: SettingsViews.sliderUpperEnd(card.options)
        value: SettingsViews.sliderPosition(card.options, card.pollingInterval)
        valueText: card.currentLabel
        Accessible.name: PanelViews.text("settings.pollingInterval")
        onMoved: {
            // A drag reports every pointer move; only a new option is worth a write
            // (each write restarts the polling timer with a refresh).
            const seconds = SettingsViews.intervalAtPosition(card.options, value)
            if (seconds > 0 && seconds !== card.pollingInterval)
                card.intervalChosen(seconds)
        }
    }

    Row {
        objectName: "intervalLabels"
        width: parent.width
        spacing: Theme.barSpacing

        Repeater {
            model: card.options

            PlainText {
                required property real modelData
                required property int index
                readonly property bool isCurrent: modelData === card.pollingInterval
                objectName: "intervalLabel_" + index
                width: (parent.width - (card.options.length - 1) * parent.spacing) / card.options.length
                horizontalAlignment: index === 0 ? Text.AlignLeft
                                   : index === card.options.length - 1 ? Text.AlignRight : Text.AlignHCenter
                text: PanelViews.secondsLabel(modelData)
                font: isCurrent ? Theme.footnoteStrongFont : Theme.footnoteFont
                color: isCurrent ? Theme.primaryTone(0.88) : Theme.secondaryTone(0.85)
                Accessible.ignored: true // the slider's value says the same
            }
        }
    }

    SettingsNote {
        width: parent.width
        text: PanelViews.text("settings.pollingIntervalHelp")
    }
}
