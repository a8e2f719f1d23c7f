// SPDX-License-Identifier: MIT
#include "symbols.h"

#include "panel_log.h"

#include <QFile>
#include <QHash>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace Symbols {

namespace {

const QHash<QString, Source> &sources()
{
    static const QHash<QString, Source> map = [] {
        const auto ours = [](const char *file) { return u":/pelorin/icons/"_s + QLatin1StringView(file) + u".svg"_s; };
        return QHash<QString, Source>{
            // Tray: our artwork, and the monitoring and paused looks of a theme
            {u"tray"_s, {QString(), ours("menu-icon")}},
            {u"monitoring"_s, {u"view-reveal-symbolic"_s, ours("eye")}},
            {u"paused"_s, {u"view-conceal-symbolic"_s, ours("eye-slash")}},
            // Footer and screens
            {u"settings"_s, {u"preferences-system-symbolic"_s, ours("gear")}},
            {u"quit"_s, {u"system-shutdown-symbolic"_s, ours("power")}},
            {u"back"_s, {u"go-previous-symbolic"_s, ours("chevron-left")}},
            // Settings: the server picker, and our logo (the mark alone where the name does not fit)
            {u"fold"_s, {u"go-up-symbolic"_s, ours("chevron-up")}},
            {u"unfold"_s, {u"go-down-symbolic"_s, ours("chevron-down")}},
            {u"chosen"_s, {u"object-select-symbolic"_s, ours("checkmark")}},
            {u"logo"_s, {QString(), ours("pelorin-mark")}},
            {u"logoWithName"_s, {QString(), ours("pelorin-wordmark")}},
            // Metric tiles
            {u"linkRate"_s, {QString(), ours("speedometer")}},
            {u"snr"_s, {QString(), ours("radiowaves")}},
            {u"signal"_s, {u"network-wireless-symbolic"_s, ours("wifi")}},
            {u"noise"_s, {QString(), ours("waveform-minus")}},
            {u"latency"_s, {QString(), ours("timer")}},
            {u"quality"_s, {u"security-high-symbolic"_s, ours("shield-check")}},
            // Addresses
            {u"addresses"_s, {u"network-workgroup-symbolic"_s, ours("network")}},
            {u"copy"_s, {u"edit-copy-symbolic"_s, ours("copy")}},
            {u"copied"_s, {QString(), ours("check-circle")}},
            // Internet Speed
            {u"speedTest"_s, {QString(), ours("bolt-circle")}},
            {u"download"_s, {QString(), ours("arrow-down-circle")}},
            {u"upload"_s, {QString(), ours("arrow-up-circle")}},
            {u"server"_s, {QString(), ours("server-rack")}},
            {u"emptyHistory"_s, {QString(), ours("speedometer")}},
            // Channel traffic
            {u"channelTraffic"_s, {QString(), ours("router")}},
            {u"scan"_s, {u"view-refresh-symbolic"_s, ours("arrow-circlepath")}},
        };
    }();
    return map;
}

} // namespace

Source sourceOf(const QString &name)
{
    return sources().value(name);
}

QIcon icon(const QString &name)
{
    const Source source = sourceOf(name);
    if (!source.themeName.isEmpty() && QIcon::hasThemeIcon(source.themeName))
        return QIcon::fromTheme(source.themeName);
    if (!source.resourcePath.isEmpty() && QFile::exists(source.resourcePath))
        return QIcon(source.resourcePath);
    qCDebug(lcUi) << "No image for the symbol" << name;
    return {};
}

QPixmap tinted(const QString &name, QSize size, const QColor &color, qreal devicePixelRatio)
{
    const QIcon symbol = icon(name);
    if (symbol.isNull() || size.isEmpty())
        return {};
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    symbol.paint(&painter, QRect(QPoint(0, 0), size));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(0, 0), size), color);
    return pixmap;
}

} // namespace Symbols
