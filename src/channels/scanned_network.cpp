// SPDX-License-Identifier: MIT
#include "scanned_network.h"

#include "wifi_band.h"

// Maps a band reading of 1, 2 or 3 to that band's label; any other number gets the generic label.
QString bandLabelForReading(int bandReading)
{
    switch (bandReading) {
    case 1:
        return rawValue(WiFiBand::TwoPointFourGHz);
    case 2:
        return rawValue(WiFiBand::FiveGHz);
    case 3:
        return rawValue(WiFiBand::SixGHz);
    default:
        return rawValue(WiFiBand::WiFi);
    }
}
