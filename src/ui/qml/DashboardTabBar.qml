// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** The three dashboard tabs on capsules; the selected one stands out. */
Rectangle {
    id: bar
    property string activeTab
    signal tabSelected(string tab)

    readonly property var tabs: [
        { id: "wifiStats", titleKey: "dashboard.tab.wifiStats" },
        { id: "internetSpeed", titleKey: "dashboard.tab.internetSpeed" },
        { id: "channelTraffic", titleKey: "dashboard.tab.channelTraffic" },
    ]

    implicitHeight: buttons.implicitHeight + 12
    radius: Theme.cardRadius
    color: Theme.material

    Row {
        id: buttons
        x: 6
        y: 6
        width: bar.width - 12
        spacing: 8

        Repeater {
            model: bar.tabs

            Rectangle {
                id: tabButton
                required property var modelData
                readonly property bool isSelected: bar.activeTab === modelData.id

                objectName: "tab_" + modelData.id
                width: (buttons.width - 2 * buttons.spacing) / 3
                implicitHeight: title.implicitHeight + 20
                radius: height / 2
                color: isSelected ? Theme.selectedFill : Theme.unselectedFill
                Behavior on color { ColorAnimation { duration: 280; easing.type: Easing.OutCubic } }

                Accessible.role: Accessible.PageTab
                Accessible.name: title.text

                PlainText {
                    id: title
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 8)
                    text: Panel.text(tabButton.modelData.titleKey)
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: tabButton.isSelected ? Theme.primaryTone(0.9) : Theme.secondaryTone(0.95)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.tabSelected(tabButton.modelData.id)
                }
            }
        }
    }
}
