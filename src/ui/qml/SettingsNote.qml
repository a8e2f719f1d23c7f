// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/** A sentence of the settings screen, wrapped to the card's width. */
PlainText {
    font: Theme.bodyFont
    color: Theme.primaryTone(0.84)
    wrapMode: Text.WordWrap
    maximumLineCount: 6
}
