// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Templates as T
import Pelorin

/**
 * A row of equally wide capsule tabs on a material bar: the dashboard's
 * three tabs, and the kind for sub-tab bars (the speed test's Test Now /
 * History: `barRadius: Theme.chipRadius`, `buttonVerticalPadding: 8`).
 * The selection belongs to the caller: the bar shows `selectedIndex` and
 * reports a choice through `selected`, so a two-way binding reads
 *
 *     PanelTabBar {
 *         id: bar
 *         tabs: [TabChoice { name: "testNow"; title: PanelViews.text("speedTest.tab.now") },
 *                TabChoice { name: "history"; title: PanelViews.text("speedTest.tab.history") }]
 *         selectedIndex: indexOfName(root.speedTestTab)
 *         onSelected: index => root.speedTestTab = bar.tabs[index].name
 *     }
 *
 * Keyboard: every tab is a Tab stop and Space or Enter selects it; Left and
 * Right select the previous or next tab, wrapping, and take the focus
 * along. Each button is named `objectNamePrefix + name` for tests.
 */
T.TabBar {
    id: bar

    /** The choices in display order. */
    property list<TabChoice> tabs
    /** The index of the selected choice; -1 for none. */
    property int selectedIndex: -1
    property real barRadius: Theme.cardRadius
    property real buttonVerticalPadding: 10
    /** PageTab for tabs; SegmentedPicker makes them radio buttons. */
    property int buttonRole: Accessible.PageTab
    property string objectNamePrefix: "tab_"
    signal selected(int index)

    function indexOfName(name) {
        for (let i = 0; i < tabs.length; ++i) {
            if (tabs[i].name === name)
                return i
        }
        return -1
    }

    function indexOfValue(value) {
        for (let i = 0; i < tabs.length; ++i) {
            if (tabs[i].value === value)
                return i
        }
        return -1
    }

    /** Selects the tab `step` places away (wrapping) and moves the keyboard focus to it. */
    function selectRelative(step) {
        if (tabs.length === 0)
            return
        const from = Math.max(0, selectedIndex)
        const next = (from + step + tabs.length) % tabs.length
        selected(next)
        itemAt(next).forceActiveFocus(Qt.TabFocusReason)
    }

    /** Gives the selected tab the focus; a keyboard reason shows the focus ring. */
    function focusSelected(reason) {
        const button = itemAt(Math.max(0, selectedIndex))
        if (button)
            button.forceActiveFocus(reason)
    }

    currentIndex: selectedIndex
    padding: Theme.barPadding
    spacing: Theme.barSpacing
    implicitWidth: contentWidth + leftPadding + rightPadding
    implicitHeight: contentHeight + topPadding + bottomPadding

    Keys.onLeftPressed: selectRelative(-1)
    Keys.onRightPressed: selectRelative(1)

    contentItem: Row {
        spacing: bar.spacing
        Repeater {
            model: bar.contentModel
        }
    }

    background: Rectangle {
        radius: bar.barRadius
        color: Theme.material
    }

    Repeater {
        model: bar.tabs

        PanelTabButton {
            required property TabChoice modelData
            required property int index
            objectName: bar.objectNamePrefix + modelData.name
            text: modelData.title
            verticalPaddingPoints: bar.buttonVerticalPadding
            accessibleRole: bar.buttonRole
            onClicked: bar.selected(index)
        }
    }
}
