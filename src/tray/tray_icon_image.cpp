// SPDX-License-Identifier: MIT
#include "tray_icon_image.h"

#include "symbols.h"
#include "tray_icon_choice.h"

#include <QPainter>

#include <cmath>

namespace {

/** Near white and near black: each stands out against what the other does not. */
const QColor outlinedGlyphColor(0xf4, 0xf4, 0xf4);
const QColor outlineColor(0x14, 0x14, 0x14);
/** How far the outline reaches beyond the glyph, in device-independent pixels. */
constexpr qreal outlineWidth = 1.5;

} // namespace

QPixmap trayGlyph(const QString &symbolName, QSize size, const TrayIconLook &look, qreal devicePixelRatio)
{
    if (!look.isOutlined)
        return Symbols::tinted(symbolName, size, look.tint.value_or(QColor(Qt::black)), devicePixelRatio);

    // The glyph shrinks a little so that its outline stays inside the icon.
    const int inset = int(std::ceil(outlineWidth));
    const QSize glyphSize = size - QSize(2 * inset, 2 * inset);
    const QPixmap outline = Symbols::tinted(symbolName, glyphSize, outlineColor, devicePixelRatio);
    const QPixmap glyph = Symbols::tinted(symbolName, glyphSize, outlinedGlyphColor, devicePixelRatio);
    if (glyph.isNull())
        return {};
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // The outline is the glyph stamped all around, one device pixel apart, within the outline's reach.
    const qreal reach = outlineWidth * devicePixelRatio;
    const int steps = int(std::ceil(reach));
    for (int dy = -steps; dy <= steps; ++dy) {
        for (int dx = -steps; dx <= steps; ++dx) {
            if (dx * dx + dy * dy <= reach * reach + 0.01)
                painter.drawPixmap(QPointF(inset + dx / devicePixelRatio, inset + dy / devicePixelRatio), outline);
        }
    }
    painter.drawPixmap(QPointF(inset, inset), glyph);
    return pixmap;
}

QIcon trayIconImage(const QString &symbolName, const TrayIconLook &look)
{
    if (symbolName.isEmpty())
        return {};
    QIcon drawn;
    for (const int scale : {1, 2})
        drawn.addPixmap(trayGlyph(symbolName, QSize(trayIconSizePixels, trayIconSizePixels), look, scale));
    return drawn;
}
