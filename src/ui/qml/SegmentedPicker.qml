// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * A choice of one value among a few, drawn like a sub-tab bar: the channel
 * traffic tab's band picker. Same API and keyboard as PanelTabBar; screen
 * readers hear a group of radio buttons instead of page tabs.
 *
 *     SegmentedPicker {
 *         id: picker
 *         tabs: [TabChoice { name: "TwoPointFourGHz"; value: WiFiBand.TwoPointFourGHz; title: PanelViews.text("wifi.band.24") },
 *                TabChoice { name: "FiveGHz"; value: WiFiBand.FiveGHz; title: PanelViews.text("wifi.band.5") }]
 *         selectedIndex: indexOfValue(root.selectedChannelBand)
 *         onSelected: index => root.selectedChannelBand = picker.tabs[index].value
 *         objectNamePrefix: "band_"
 *     }
 */
PanelTabBar {
    barRadius: Theme.chipRadius
    buttonVerticalPadding: 8
    buttonRole: Accessible.RadioButton
    Accessible.role: Accessible.Grouping
}
