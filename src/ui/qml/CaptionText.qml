// SPDX-License-Identifier: MIT
import QtQuick
import Pelorin

/**
 * The caption of a card or a section ("IP Addresses", "Polling Interval"):
 * one line in the label font and the secondary tone.
 *
 *     CaptionText { text: PanelViews.text("settings.pollingInterval") }
 */
PlainText {
    font: Theme.labelFont
    color: Theme.secondaryTone(1.0)
}
