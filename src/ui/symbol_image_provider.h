// SPDX-License-Identifier: MIT
#pragma once

#include <QQuickImageProvider>

/**
 * Serves "image://symbol/<name>/<aarrggbb>": a panel symbol tinted in one
 * colour, at the size the Image asks for.
 */
class SymbolImageProvider final : public QQuickImageProvider
{
public:
    SymbolImageProvider();

    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;

    /** Adds the provider to `engine` under "symbol". */
    static void install(class QQmlEngine &engine);
};
