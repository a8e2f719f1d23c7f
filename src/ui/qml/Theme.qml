// SPDX-License-Identifier: MIT
pragma Singleton
import QtQuick
import Pelorin

/**
 * The panel's colour rules for the current appearance and paused state.
 * The panel root sets the two flags; every view reads its colours here, so
 * pausing dims all of them at once.
 */
QtObject {
    property bool isPaused: false
    property bool isDark: false

    function primaryTone(opacity) { return Panel.primaryTone(opacity, isPaused, isDark) }
    function secondaryTone(opacity) { return Panel.secondaryTone(opacity, isPaused, isDark) }
    function quietTone(dimOpacity, brightOpacity) { return Panel.quietTone(dimOpacity, brightOpacity, isPaused, isDark) }
    function system(name) { return Panel.systemColor(name, isDark) }
    function white(opacity) { return Qt.rgba(1, 1, 1, opacity) }
    function black(opacity) { return Qt.rgba(0, 0, 0, opacity) }

    /** A metric's tint while monitoring, gray at 0.8 while paused. */
    function tint(color) { return isPaused ? Qt.rgba(mutedGray.r, mutedGray.g, mutedGray.b, 0.8) : color }
    function statusColor(status) { return Panel.statusColor(status, isDark) }

    readonly property color material: Panel.material(isDark)
    readonly property color mutedGray: Panel.systemColor("gray", isDark)
    /** The selected tab's capsule, also behind the back and copy buttons. */
    readonly property color selectedFill: isDark ? white(isPaused ? 0.08 : 0.14) : white(isPaused ? 0.38 : 0.72)
    readonly property color unselectedFill: isDark ? white(isPaused ? 0.05 : 0.09) : white(0.34)

    readonly property int cardRadius: 16
}
