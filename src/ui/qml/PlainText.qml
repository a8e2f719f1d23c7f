// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * Every text of the panel: shown as plain text, so a network name or an
 * error message that looks like markup is printed, never interpreted.
 */
Text {
    textFormat: Text.PlainText
    elide: Text.ElideRight
    maximumLineCount: 1
    font: Theme.plainFont
    // Stated, so a view can read it out differently ("Rate: 866 Mbps") or leave a piece out.
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
