// SPDX-License-Identifier: MIT
import QtQuick

/**
 * Every text of the panel: shown as plain text, so a network name or an
 * error message that looks like markup is printed, never interpreted.
 */
Text {
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    font.pixelSize: 13
}
