// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * A choice of one value among a few, drawn like a sub-tab bar: the channel
 * traffic tab's band picker. Same API and keyboard as PanelTabBar; screen
 * readers hear a group of radio buttons instead of page tabs.
 *
 *     SegmentedPicker {
 *         tabs: [{ id: "2.4 GHz", title: Panel.text("wifi.band.24") }, { id: "5 GHz", title: Panel.text("wifi.band.5") }]
 *         currentId: root.selectedChannelBand
 *         onSelected: id => root.selectedChannelBand = id
 *         objectNamePrefix: "band_"
 *     }
 */
PanelTabBar {
    barRadius: Theme.chipRadius
    buttonVerticalPadding: 8
    buttonRole: Accessible.RadioButton
    Accessible.role: Accessible.Grouping
}
