// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * Copies an address: a round icon button whose name says which address it
 * copies, and which shows a green check (named "Copied", which a screen
 * reader announces on the focused button) while its field is the copied one.
 */
IconButton {
    id: button

    property bool isCopied
    property bool isCopyable
    /** The accessible name while not copied ("Copy local address"). */
    property string copyName
    /** What it copies, as the accessible description. */
    property string address

    enabled: isCopyable
    fillOpacity: 0.78
    symbol: isCopied ? "copied" : "copy"
    symbolTint: isCopied ? Theme.system(SystemColor.Green) : isCopyable ? Theme.primaryTone(0.88) : Theme.secondaryTone(0.6)
    text: isCopied ? PanelViews.text("ipAddresses.copied") : copyName
    Accessible.description: address
}
