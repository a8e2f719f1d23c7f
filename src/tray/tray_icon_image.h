// SPDX-License-Identifier: MIT
#pragma once

#include "tray_icon_look.h"

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

/** The glyph drawn as `look` says at `size` device-independent pixels: tinted, or light in a dark outline. */
[[nodiscard]] QPixmap trayGlyph(const QString &symbolName, QSize size, const TrayIconLook &look, qreal devicePixelRatio);

/** The tray's icon: our drawing at 1x and 2x; null for an empty symbol name. */
[[nodiscard]] QIcon trayIconImage(const QString &symbolName, const TrayIconLook &look);
