// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** A footer pill: a symbol and a word on an outlined capsule that brightens under the pointer. */
PillButton {
    horizontalPadding: 10
    verticalPadding: 6
    contentColor: Theme.footerChipContent
    fillColor: Theme.footerChipFill(false)
    hoveredFillColor: Theme.footerChipFill(true)
    outlineColor: Theme.footerChipOutline(false)
    hoveredOutlineColor: Theme.footerChipOutline(true)
    hoverAnimationMS: 140
}
