// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * The speed-test server picker: a row showing the chosen server that folds
 * and unfolds the list below it in 0.18 s. The list starts with "Nearest
 * server", then one entry per server; the chosen one carries a check mark.
 * Choosing an entry writes its machine (`machineChosen`, without one for
 * the nearest server) and folds the list.
 *
 * Keyboard: Enter or Space on the row unfolds and folds; Down goes into the
 * list, Up and Down move between entries (Up from the first returns to the
 * row), Enter or Space chooses. While the row cannot act (paused,
 * refreshing, no servers) an unfolded list stays open with its entries
 * disabled.
 */
Column {
    id: picker

    property list<speedTestServerOption> servers
    property string preferredMachine
    property bool hasPreferredMachine: false
    property bool isEnabled: true
    property bool isExpanded: false

    signal expandedChangeRequested(bool expanded)
    /** `hasMachine` false: the nearest server. */
    signal machineChosen(string machine, bool hasMachine)

    readonly property string selectionText: SettingsViews.pickerSelectionText(servers, preferredMachine, hasPreferredMachine)
    readonly property list<serverEntry> entries: SettingsViews.serverEntries(servers, preferredMachine, hasPreferredMachine)
    /** 0 folded, 1 unfolded; eased in between. */
    property real unfolding: isExpanded ? 1 : 0
    property bool animatesUnfolding: true

    Behavior on unfolding {
        enabled: picker.animatesUnfolding
        NumberAnimation { duration: 180; easing.type: Easing.InOutQuad }
    }

    function foldAtOnce() {
        animatesUnfolding = false
        expandedChangeRequested(false)
        animatesUnfolding = true
    }

    function foldFromKeyboard() {
        if (!isExpanded)
            return false
        fold(hasFocusInList())
        return true
    }

    function hasFocusInList() {
        for (let index = 0; index < entryRepeater.count; ++index) {
            const entry = entryRepeater.itemAt(index)
            if (entry !== null && entry.activeFocus)
                return true
        }
        return false
    }

    /** Folds the list; the focus, if it was on an entry, goes back to the row. */
    function fold(focusWasInList) {
        expandedChangeRequested(false)
        if (focusWasInList)
            row.forceActiveFocus(Qt.TabFocusReason)
    }

    function toggle() {
        if (isEnabled)
            expandedChangeRequested(!isExpanded)
    }

    function choose(entry) {
        // Asked first: the new choice rebuilds the entries, the focused one with them.
        const focusWasInList = hasFocusInList()
        machineChosen(entry.machine, !entry.isNearest)
        fold(focusWasInList)
    }

    /** Moves the keyboard focus to entry `index` (the last one past the end); before the first is the row. */
    function focusEntry(index) {
        if (index < 0) {
            row.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        const entry = entryRepeater.itemAt(Math.min(index, entryRepeater.count - 1))
        if (entry)
            entry.forceActiveFocus(Qt.TabFocusReason)
    }

    spacing: 0

    PanelButton {
        id: row
        objectName: "serverPickerRow"
        width: parent.width
        leftPadding: 12
        rightPadding: 12
        topPadding: 10
        bottomPadding: 10
        cornerRadius: Theme.chipRadius
        fillColor: Theme.selectedFill
        enabled: picker.isEnabled
        text: PanelViews.format("accessibility.labelledValue", [PanelViews.text("settings.speedTestServer"), picker.selectionText])
        Accessible.role: Accessible.ComboBox

        onClicked: picker.toggle()
        Keys.onReturnPressed: picker.toggle()
        Keys.onEnterPressed: picker.toggle()
        Keys.onDownPressed: event => {
            if (picker.isExpanded && picker.isEnabled)
                picker.focusEntry(0)
            else
                event.accepted = false
        }

        contentItem: Item {
            implicitHeight: Math.max(selection.implicitHeight, chevron.height)
            // Dimmed while it cannot act (from the picker's own rule, not `enabled`, which a fading screen clears too).
            opacity: picker.isEnabled ? 1 : Theme.disabledOpacity

            PlainText {
                id: selection
                objectName: "selectionText"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - chevron.width - Theme.barSpacing
                text: picker.selectionText
                font: Theme.bodyFont
                color: Theme.primaryTone(0.88)
                Accessible.ignored: true // the row reads it out
            }
            Symbol {
                id: chevron
                objectName: "chevron"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: picker.isExpanded ? "fold" : "unfold"
                pointSize: 11
                tint: Theme.secondaryTone(0.9)
            }
        }
    }

    // The list unfolds below the row: its height grows while the entries move in from the top and fade in.
    Item {
        id: listClip
        objectName: "serverListClip"
        width: parent.width
        height: picker.unfolding * (list.implicitHeight + Theme.barSpacing)
        visible: picker.unfolding > 0
        clip: true

        Column {
            id: list
            objectName: "serverList"
            width: parent.width
            y: Theme.barSpacing - (1 - picker.unfolding) * Theme.chipRadius
            opacity: picker.unfolding
            spacing: 6

            Repeater {
                id: entryRepeater
                model: picker.entries

                PanelButton {
                    id: entryButton
                    required property serverEntry modelData
                    required property int index
                    objectName: "serverEntry_" + entryButton.index
                    width: list.width
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 9
                    bottomPadding: 9
                    cornerRadius: Theme.popoverRadius
                    fillColor: Theme.unselectedFill
                    // Not a Tab stop while folding away.
                    enabled: picker.isEnabled && picker.isExpanded
                    text: entryButton.modelData.title
                    Accessible.role: Accessible.RadioButton
                    Accessible.checkable: true
                    Accessible.checked: entryButton.modelData.isSelected

                    onClicked: picker.choose(entryButton.modelData)
                    Keys.onReturnPressed: picker.choose(entryButton.modelData)
                    Keys.onEnterPressed: picker.choose(entryButton.modelData)
                    Keys.onUpPressed: picker.focusEntry(entryButton.index - 1)
                    Keys.onDownPressed: picker.focusEntry(entryButton.index + 1)

                    contentItem: Item {
                        implicitHeight: Math.max(title.implicitHeight, check.height)
                        opacity: picker.isEnabled ? 1 : Theme.disabledOpacity

                        PlainText {
                            id: title
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - check.width - Theme.barSpacing
                            text: entryButton.modelData.title
                            font: Theme.bodyFont
                            color: Theme.primaryTone(0.86)
                            Accessible.ignored: true
                        }
                        Symbol {
                            id: check
                            objectName: "checkmark"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            visible: entryButton.modelData.isSelected
                            name: "chosen"
                            pointSize: 11
                            tint: Theme.accent
                        }
                    }
                }
            }
        }
    }
}
