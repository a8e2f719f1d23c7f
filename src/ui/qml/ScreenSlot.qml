// SPDX-License-Identifier: MIT
import QtQuick

/** One of the panel's screens, moved and faded with the screen spring; hidden once faded out. */
Item {
    id: slot
    property var spring: ({ spring: 0, damping: 0 })
    property bool animates: true

    visible: opacity > 0.01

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
        SpringAnimation { spring: slot.spring.spring; damping: slot.spring.damping; epsilon: 0.25 }
    }
    Behavior on opacity {
        enabled: slot.animates
        SpringAnimation { spring: slot.spring.spring; damping: slot.spring.damping; epsilon: 0.005 }
    }
}
