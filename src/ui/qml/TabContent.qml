// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * Holds the tabs' contents; only the selected one is visible, and it fades
 * in with the tab motion when the selection changes. A tab without content
 * takes no room.
 */
Item {
    id: content
    default property alias tabs: holder.data
    property string activeTab
    readonly property springMotion tabMotion: PanelViews.springMotion(0.28, 0.1)

    implicitHeight: {
        let tallest = 0
        for (let i = 0; i < holder.children.length; ++i) {
            const tab = holder.children[i]
            if (tab.visible)
                tallest = Math.max(tallest, tab.height)
        }
        return tallest
    }
    height: implicitHeight

    onActiveTabChanged: {
        fadeIn.enabled = false
        holder.opacity = 0
        fadeIn.enabled = true
        holder.opacity = 1
    }

    Item {
        id: holder
        width: parent.width
        height: content.implicitHeight
        Behavior on opacity {
            id: fadeIn
            SpringAnimation { spring: content.tabMotion.spring; damping: content.tabMotion.damping; epsilon: 0.005 }
        }
    }
}
