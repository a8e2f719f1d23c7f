// SPDX-License-Identifier: MIT
#include "tray_icon_look.h"

#include <algorithm>

// Chooses between a tinted and an outlined glyph, and turns a tray's published channel values into
// the colour used for the tint.
TrayIconLook trayIconLook(TrayProtocol protocol, const std::optional<QColor> &trayForeground)
{
    if (protocol == TrayProtocol::XEmbed && trayForeground && trayForeground->isValid())
        return {.tint = trayForeground->toRgb(), .isOutlined = false};
    return {.tint = std::nullopt, .isOutlined = true};
}

std::optional<QColor> trayForegroundFromColors(const QList<quint32> &values)
{
    if (values.size() < 3)
        return std::nullopt;
    // Clamps before narrowing to 16 bits: 0x10000 becomes 0xffff, where a bare cast would wrap it
    // to 0.
    const auto channel = [](quint32 value) { return quint16(std::min<quint32>(value, 0xffff)); };
    return QColor(QRgba64::fromRgba64(channel(values[0]), channel(values[1]), channel(values[2]), 0xffff));
}
