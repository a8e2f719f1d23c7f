// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

/** What the tray shows: a symbol or asset name (empty for no image) and its accessible text. */
struct TrayIconChoice
{
    QString imageName;
    QString accessibleText;

    friend bool operator==(const TrayIconChoice &, const TrayIconChoice &) = default;
};

/** The tray icon's size in device-independent pixels. */
inline constexpr int trayIconSizePixels = 22;

/**
 * While monitoring: our tray artwork ("tray"), else the logo, else the
 * theme's "monitoring" eye, else nothing. While paused: the crossed-out
 * eye ("paused"), announced as "Monitoring paused". `hasImage` tells which images exist here.
 */
[[nodiscard]] TrayIconChoice trayIconChoice(bool isEnabled, const std::function<bool(const QString &)> &hasImage);
