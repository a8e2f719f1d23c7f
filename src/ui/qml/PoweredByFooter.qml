// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Window
import Pelorin

/**
 * "powered by" and the Pelorin wordmark, centred as a pair: in its own
 * colours on the light panel, in white at 0.92 like a template on the dark
 * one.
 */
Item {
    id: footer

    readonly property real logoHeight: 18
    /** The wordmark's drawing is 103 × 24. */
    readonly property real logoWidth: Math.round(logoHeight * 103 / 24)

    implicitHeight: Math.max(poweredBy.implicitHeight, logoHeight)

    Row {
        anchors.centerIn: parent
        spacing: Theme.iconSpacing

        PlainText {
            id: poweredBy
            anchors.verticalCenter: parent.verticalCenter
            text: PanelViews.text("common.poweredBy")
            font: Theme.labelMediumFont
            color: Theme.secondaryTone(1.0)
        }
        Image {
            objectName: "pelorinLogo"
            anchors.verticalCenter: parent.verticalCenter
            width: footer.logoWidth
            height: footer.logoHeight
            sourceSize: Qt.size(Math.ceil(width * Screen.devicePixelRatio), Math.ceil(height * Screen.devicePixelRatio))
            fillMode: Image.PreserveAspectFit
            smooth: true
            source: Theme.isDark ? PanelViews.symbolSource("logoWithName", Theme.white(0.92))
                                 : "qrc:/pelorin/icons/pelorin-wordmark.svg"
            Accessible.role: Accessible.Graphic
            Accessible.name: PanelViews.text("accessibility.pelorinLogo")
        }
    }
}
