// SPDX-License-Identifier: MIT
#include "symbol_image_provider.h"

#include "symbols.h"

#include <QQmlEngine>

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

QPixmap SymbolImageProvider::requestPixmap(const QString &id, QSize *size, const QSize &requestedSize)
{
    // The colour is the last segment; a name may itself hold dots but no slash.
    const qsizetype slash = id.lastIndexOf(u'/');
    const QString name = slash < 0 ? id : id.left(slash);
    const QColor color = slash < 0 ? QColor(Qt::black) : QColor::fromString(u'#' + id.mid(slash + 1));
    const QSize pixelSize = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(24, 24);
    const QPixmap pixmap = Symbols::tinted(name, pixelSize, color.isValid() ? color : QColor(Qt::black));
    if (size)
        *size = pixelSize;
    return pixmap;
}

void SymbolImageProvider::install(QQmlEngine &engine)
{
    engine.addImageProvider(QStringLiteral("symbol"), new SymbolImageProvider);
}
