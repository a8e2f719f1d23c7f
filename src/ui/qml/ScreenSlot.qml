// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * One of the panel's screens, moved and faded with the screen spring; hidden
 * once faded out. The current screen counts as shown from the moment it is
 * chosen, so it can take the keyboard focus before its entrance is drawn;
 * the other one stays visible while it fades but is disabled, so Tab never
 * lands on a leaving control. (Controls therefore draw their muted look from
 * the theme, not from being disabled.)
 */
Item {
    id: slot
    /** How the screen springs into place. */
    property springMotion motion
    property bool animates: true
    property bool isCurrent: false

    visible: isCurrent || opacity > 0.01
    enabled: isCurrent

    /** Places the screen without animation. */
    function jumpTo(position, targetOpacity) {
        animates = false
        x = position
        opacity = targetOpacity
        animates = true
    }

    function moveTo(position, targetOpacity) {
        x = position
        opacity = targetOpacity
    }

    Behavior on x {
        enabled: slot.animates
        SpringAnimation { spring: slot.motion.spring; damping: slot.motion.damping; epsilon: 0.25 }
    }
    Behavior on opacity {
        enabled: slot.animates
        SpringAnimation { spring: slot.motion.spring; damping: slot.motion.damping; epsilon: 0.005 }
    }
}
