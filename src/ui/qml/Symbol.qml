// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Window
import Pelorin

/** A panel symbol by name, drawn in one colour like a template image. */
Image {
    property string name
    property color tint: Theme.primaryTone(1.0)
    property real pointSize: 12

    width: pointSize
    height: pointSize
    sourceSize: Qt.size(Math.ceil(pointSize * Screen.devicePixelRatio), Math.ceil(pointSize * Screen.devicePixelRatio))
    fillMode: Image.PreserveAspectFit
    smooth: true
    source: name.length > 0 ? PanelViews.symbolSource(name, tint) : ""
}
