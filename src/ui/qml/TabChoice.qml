// SPDX-License-Identifier: MIT
import QtQml

/**
 * One choice of a PanelTabBar or a SegmentedPicker: its name, its title,
 * and, when it stands for a value of an enumeration (a band), that value.
 *
 *     TabChoice { name: "history"; title: PanelViews.text("speedTest.tab.history") }
 */
QtObject {
    /** Names the choice in the code; its button is `objectNamePrefix + name`. */
    property string name
    property string title
    property int value: -1
}
