// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

/**
 * The panel's symbols by what they show in Pelorin ("signal", "settings"): the one
 * map from a name to the desktop icon theme's symbolic icon, when a standard
 * one fits, and to our own drawing otherwise (or when the theme lacks it).
 */
namespace Symbols {

struct Source
{
    /** Freedesktop icon name, empty when no standard icon fits. */
    QString themeName;
    /** Our own SVG in the resources. */
    QString resourcePath;
};

/** Where a symbol comes from; an unknown name has neither source. */
[[nodiscard]] Source sourceOf(const QString &name);

/** The symbol as an icon: the theme's when it has one, else ours; null when unknown. */
[[nodiscard]] QIcon icon(const QString &name);

/**
 * The symbol drawn in one colour at `size` device-independent pixels, like a
 * template image: every painted pixel takes `color`, keeping its coverage.
 */
[[nodiscard]] QPixmap tinted(const QString &name, QSize size, const QColor &color, qreal devicePixelRatio = 1);

} // namespace Symbols
