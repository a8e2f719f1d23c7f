// SPDX-License-Identifier: MIT
#include "panel_support.h"

#include "panel_log.h"
#include "panel_palette.h"
#include "string_table.h"
#include "value_format.h"
#include "view_rules.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QUrl>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Gives the panel's views one object to call for texts, formatted readings, view rules, colours,
// symbol URLs and the clipboard. Most calls pass straight to Strings, ValueFormat, ViewRules or
// PanelPalette; what is added here is the translation from loose view values: a bool becomes an
// Appearance, a QVariant an optional number, a string a colour or status. Text lookups first pass
// through checkKey(), which remembers the unknown keys it has reported. An event filter on the
// application object turns palette changes into systemAppearanceChanged, so bindings read the
// appearance again.
PanelPalette::Appearance appearance(bool isDark)
{
    return isDark ? PanelPalette::Appearance::Dark : PanelPalette::Appearance::Light;
}

// Turns a loosely typed view value into a reading that may be missing. Null, invalid and
// unconvertible values all become nullopt, while a numeric string such as "12.5" converts to 12.5,
// and 0 stays a real reading.
std::optional<double> optionalNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

} // namespace

PanelSupport::PanelSupport(QObject *parent)
    : QObject(parent)
{
    // The application object hears of a new desktop palette; views follow it.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool PanelSupport::isSystemAppearanceDark() const
{
    // Lightness runs from 0 to 255, so a window colour below the midpoint counts as dark: 40 is
    // dark, 128 is light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool PanelSupport::eventFilter(QObject *watched, QEvent *event)
{
    // The application object receives many other events, and only its own palette change matters
    // here.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        Q_EMIT systemAppearanceChanged();
    // Returns the base result rather than true, since true would stop the application object from
    // receiving the event.
    return QObject::eventFilter(watched, event);
}

QString PanelSupport::monospaceFamily() const
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

void PanelSupport::checkKey(const QString &key) const
{
    // Bindings may ask for the same text again and again, so a key already reported is skipped to
    // keep the log readable.
    if (Strings::hasKey(key) || m_unknownKeysWarned.contains(key))
        return;
    m_unknownKeysWarned.insert(key);
    qCWarning(lcUi) << "The panel asked for a text the string table does not have:" << key;
}

QString PanelSupport::text(const QString &key) const
{
    checkKey(key);
    return Strings::textForKey(key);
}

QString PanelSupport::format(const QString &key, const QStringList &arguments) const
{
    checkKey(key);
    return Strings::formatForKey(key, arguments);
}

QString PanelSupport::plural(const QString &key, int count, const QStringList &arguments) const
{
    checkKey(key);
    return Strings::pluralForKey(key, count, arguments);
}

QString PanelSupport::linkRate(qint64 mbps) const
{
    return ValueFormat::linkRate(mbps);
}

QString PanelSupport::decibels(qint64 db) const
{
    return ValueFormat::decibels(db);
}

QString PanelSupport::dBm(qint64 dbm) const
{
    return ValueFormat::dBm(dbm);
}

QString PanelSupport::latency(const QVariant &pingMS) const
{
    // Takes a QVariant so that a view can pass null for a ping that was not measured.
    return ValueFormat::latency(optionalNumber(pingMS));
}

QString PanelSupport::shortTime(const QDateTime &date) const
{
    return ValueFormat::shortTime(date);
}

QString PanelSupport::secondsLabel(double seconds) const
{
    return ValueFormat::secondsLabel(seconds);
}

QString PanelSupport::qualityScore(qint64 score) const
{
    return ValueFormat::qualityScore(score);
}

bool PanelSupport::isCopyableAddress(const QString &address) const
{
    return ViewRules::isCopyableAddress(address);
}

bool PanelSupport::copyAddress(const QString &address) const
{
    // The rule is checked again here, so the clipboard stays untouched for a refused address even
    // if the view did not ask isCopyableAddress() first.
    if (!ViewRules::isCopyableAddress(address))
        return false;
    QGuiApplication::clipboard()->setText(address, QClipboard::Clipboard);
    return true;
}

double PanelSupport::refreshProgress(const QDateTime &now, const QDateTime &capturedAt, double pollingIntervalSeconds) const
{
    return ViewRules::refreshProgress(now, capturedAt, pollingIntervalSeconds);
}

bool PanelSupport::chipsFitOnOneRow(const QList<double> &chipWidths, double spacing, double availableWidth) const
{
    return ViewRules::chipsFitOnOneRow(chipWidths, spacing, availableWidth);
}

QVariantMap PanelSupport::spring(double responseSeconds, double dampingFraction) const
{
    const auto constants = ViewRules::springConstants(responseSeconds, dampingFraction);
    // The views read these two values by key, so renaming a key breaks them without a compile
    // error.
    return {{u"spring"_s, constants.spring}, {u"damping"_s, constants.damping}};
}

QColor PanelSupport::primaryTone(double opacity, bool isPaused, bool isDark) const
{
    return PanelPalette::primaryTone(opacity, isPaused, appearance(isDark));
}

QColor PanelSupport::secondaryTone(double opacity, bool isPaused, bool isDark) const
{
    return PanelPalette::secondaryTone(opacity, isPaused, appearance(isDark));
}

QColor PanelSupport::quietTone(double dimOpacity, double brightOpacity, bool isPaused, bool isDark) const
{
    return PanelPalette::quietTone(dimOpacity, brightOpacity, isPaused, appearance(isDark));
}

QColor PanelSupport::systemColor(const QString &name, bool isDark) const
{
    using PanelPalette::SystemColor;
    // Built once, on the first call. The lookup is case-sensitive, so "Green" does not match.
    static const QHash<QString, SystemColor> byName = {
        {u"green"_s, SystemColor::Green}, {u"mint"_s, SystemColor::Mint}, {u"orange"_s, SystemColor::Orange},
        {u"red"_s, SystemColor::Red}, {u"gray"_s, SystemColor::Gray}, {u"blue"_s, SystemColor::Blue},
        {u"teal"_s, SystemColor::Teal}, {u"indigo"_s, SystemColor::Indigo},
    };
    // An unknown name falls back to gray without a warning.
    return PanelPalette::systemColor(byName.value(name, SystemColor::Gray), appearance(isDark));
}

QColor PanelSupport::statusColor(const QString &status, bool isDark) const
{
    // A status string that does not parse is treated as Offline and so drawn in gray.
    const auto known = connectionStatusFromRawValue(status);
    return PanelPalette::statusColor(known.value_or(ConnectionStatus::Offline), appearance(isDark));
}

QColor PanelSupport::latencyColor(const QVariant &pingMS, bool isDark) const
{
    using PanelPalette::SystemColor;
    // Goes through the same optionalNumber() conversion as latency(), so the text and its tint
    // agree on whether a ping exists.
    switch (ViewRules::latencyTint(optionalNumber(pingMS))) {
    case ViewRules::LatencyTint::Green:
        return PanelPalette::systemColor(SystemColor::Green, appearance(isDark));
    case ViewRules::LatencyTint::Orange:
        return PanelPalette::systemColor(SystemColor::Orange, appearance(isDark));
    case ViewRules::LatencyTint::Red:
        return PanelPalette::systemColor(SystemColor::Red, appearance(isDark));
    case ViewRules::LatencyTint::Gray:
        break;
    }
    return PanelPalette::systemColor(SystemColor::Gray, appearance(isDark));
}

QColor PanelSupport::material(bool isDark) const
{
    return PanelPalette::material(appearance(isDark));
}

QColor PanelSupport::floatingSurface(bool isDark) const
{
    return PanelPalette::floatingSurface(appearance(isDark));
}

QColor PanelSupport::focusRing(bool isDark) const
{
    return PanelPalette::focusRing(appearance(isDark));
}

QColor PanelSupport::sliderKnob(bool isDark) const
{
    return PanelPalette::sliderKnob(appearance(isDark));
}

QUrl PanelSupport::symbolSource(const QString &name, const QColor &color) const
{
    QUrl url;
    url.setScheme(u"image"_s);
    url.setHost(u"symbol"_s);
    // The colour goes without its '#', which would start a URL fragment.
    url.setPath(u'/' + name + u'/' + color.name(QColor::HexArgb).mid(1));
    return url;
}
