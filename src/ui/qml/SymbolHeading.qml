// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * A heading: a small symbol centred in the symbol column, then the title,
 * given as the one child (a CaptionText, or a MetricInfoTitle on the tiles).
 *
 *     SymbolHeading {
 *         symbol: "speedTest"
 *         symbolTint: Theme.tint(Theme.system(SystemColor.Blue))
 *         CaptionText { text: PanelViews.text("speedTest.title"); Accessible.role: Accessible.Heading }
 *     }
 */
Row {
    id: heading

    property string symbol
    property color symbolTint
    property real symbolSize: 11
    /** The title beside the symbol; the symbol's column is as high as it is. */
    readonly property Item title: children.length > 1 ? children[1] : null

    spacing: Theme.iconSpacing

    Item {
        width: Theme.symbolColumnWidth
        height: heading.title ? heading.title.height : 0
        Symbol {
            anchors.centerIn: parent
            name: heading.symbol
            tint: heading.symbolTint
            pointSize: heading.symbolSize
            opacity: 0.9
        }
    }
}
