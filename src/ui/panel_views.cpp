// SPDX-License-Identifier: MIT
#include "panel_views.h"

#include "panel_log.h"
#include "string_table.h"
#include "value_format.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Serves the panel's QML with texts, readings, rules, colours and symbol URLs, taking typed values
// such as ConnectionStatus, SystemColor and WiFiSnapshot instead of strings and variants. Calls go
// on to Strings, ValueFormat, ViewRules and PanelPalette, with the view's dark flag turned into an
// Appearance on the way. Text lookups share checkKey() and its set of reported keys. Palette
// changes reach the object through an event filter on the application and leave it as
// systemAppearanceChanged, which makes bindings read isSystemAppearanceDark() anew.
PanelPalette::Appearance appearance(bool isDark)
{
    return isDark ? PanelPalette::Appearance::Dark : PanelPalette::Appearance::Light;
}

} // namespace

// Without an application object no filter is installed, and systemAppearanceChanged is then not
// emitted. Qt drops the filter by itself when this object is destroyed.
PanelViews::PanelViews(QObject *parent)
    : QObject(parent)
{
    // The application object hears of a new desktop palette; views follow it.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool PanelViews::isSystemAppearanceDark() const
{
    // Judges by the window colour alone: a lightness under 128, the middle of the 0 to 255 range,
    // means dark.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

bool PanelViews::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        Q_EMIT systemAppearanceChanged();
    // Passes the event on; the filter only listens and must not consume a palette change that the
    // application still has to handle.
    return QObject::eventFilter(watched, event);
}

QString PanelViews::monospaceFamily() const
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

// Runs before each table lookup and never blocks it. It is const because the lookups are, which is
// why the set it fills is mutable.
void PanelViews::checkKey(const QString &key) const
{
    if (Strings::hasKey(key) || m_unknownKeysWarned.contains(key))
        return;
    // Recorded before logging, so later lookups of this key return early above. The set grows by
    // one entry per distinct unknown key and is not cleared.
    m_unknownKeysWarned.insert(key);
    qCWarning(lcUi) << "The panel asked for a text the string table does not have:" << key;
}

QString PanelViews::text(const QString &key) const
{
    checkKey(key);
    return Strings::textForKey(key);
}

QString PanelViews::format(const QString &key, const QStringList &arguments) const
{
    checkKey(key);
    return Strings::formatForKey(key, arguments);
}

QString PanelViews::plural(const QString &key, int count, const QStringList &arguments) const
{
    checkKey(key);
    return Strings::pluralForKey(key, count, arguments);
}

QString PanelViews::linkRate(qint64 mbps) const
{
    return ValueFormat::linkRate(mbps);
}

QString PanelViews::decibels(qint64 db) const
{
    return ValueFormat::decibels(db);
}

QString PanelViews::dBm(qint64 dbm) const
{
    return ValueFormat::dBm(dbm);
}

QString PanelViews::latency(const WiFiSnapshot &snapshot) const
{
    // pingMS goes on as it is, so a missing measurement stays distinct from a ping of 0.
    return ValueFormat::latency(snapshot.pingMS);
}

QString PanelViews::shortTime(const QDateTime &date) const
{
    return ValueFormat::shortTime(date);
}

QString PanelViews::secondsLabel(double seconds) const
{
    return ValueFormat::secondsLabel(seconds);
}

QString PanelViews::qualityScore(qint64 score) const
{
    return ValueFormat::qualityScore(score);
}

QString PanelViews::statusWord(ConnectionStatus status) const
{
    return ViewRules::statusWord(status);
}

bool PanelViews::isCopyableAddress(const QString &address) const
{
    return ViewRules::isCopyableAddress(address);
}

bool PanelViews::copyAddress(const QString &address) const
{
    // Tests the address itself instead of relying on the view, and returns false before the
    // clipboard is touched, so earlier contents survive a refusal.
    if (!ViewRules::isCopyableAddress(address))
        return false;
    QGuiApplication::clipboard()->setText(address, QClipboard::Clipboard);
    return true;
}

double PanelViews::refreshProgress(const QDateTime &now, const QDateTime &capturedAt, double pollingIntervalSeconds) const
{
    return ViewRules::refreshProgress(now, capturedAt, pollingIntervalSeconds);
}

bool PanelViews::chipsFitOnOneRow(const QList<double> &chipWidths, double spacing, double availableWidth) const
{
    return ViewRules::chipsFitOnOneRow(chipWidths, spacing, availableWidth);
}

ViewRules::SpringMotion PanelViews::springMotion(double periodSeconds, double bounce) const
{
    // The result goes to QML as a typed value, so its fields are read by name without a map.
    return ViewRules::springMotion(periodSeconds, bounce);
}

QColor PanelViews::primaryTone(double opacity, bool isPaused, bool isDark) const
{
    return PanelPalette::primaryTone(opacity, isPaused, appearance(isDark));
}

QColor PanelViews::secondaryTone(double opacity, bool isPaused, bool isDark) const
{
    return PanelPalette::secondaryTone(opacity, isPaused, appearance(isDark));
}

QColor PanelViews::quietTone(double dimOpacity, double brightOpacity, bool isPaused, bool isDark) const
{
    return PanelPalette::quietTone(dimOpacity, brightOpacity, isPaused, appearance(isDark));
}

QColor PanelViews::systemColor(PanelPalette::SystemColor color, bool isDark) const
{
    // The enum argument leaves no name to look up, unlike a string, so a misspelt colour shows up
    // on the QML side.
    return PanelPalette::systemColor(color, appearance(isDark));
}

QColor PanelViews::statusColor(ConnectionStatus status, bool isDark) const
{
    return PanelPalette::statusColor(status, appearance(isDark));
}

QColor PanelViews::latencyColor(const WiFiSnapshot &snapshot, bool isDark) const
{
    using PanelPalette::SystemColor;
    // Reads the same pingMS as latency(), so a snapshot's text and colour cannot disagree about
    // whether a ping was measured.
    switch (ViewRules::latencyTint(snapshot.pingMS)) {
    case ViewRules::LatencyTint::Green:
        return PanelPalette::systemColor(SystemColor::Green, appearance(isDark));
    case ViewRules::LatencyTint::Orange:
        return PanelPalette::systemColor(SystemColor::Orange, appearance(isDark));
    case ViewRules::LatencyTint::Red:
        return PanelPalette::systemColor(SystemColor::Red, appearance(isDark));
    // Gray leaves the switch for the return below, which also serves as the fallback for an
    // unexpected tint.
    case ViewRules::LatencyTint::Gray:
        break;
    }
    return PanelPalette::systemColor(SystemColor::Gray, appearance(isDark));
}

QColor PanelViews::material(bool isDark) const
{
    return PanelPalette::material(appearance(isDark));
}

QColor PanelViews::floatingSurface(bool isDark) const
{
    return PanelPalette::floatingSurface(appearance(isDark));
}

QColor PanelViews::focusRing(bool isDark) const
{
    return PanelPalette::focusRing(appearance(isDark));
}

QColor PanelViews::sliderKnob(bool isDark) const
{
    return PanelPalette::sliderKnob(appearance(isDark));
}

QUrl PanelViews::symbolSource(const QString &name, const QColor &color) const
{
    QUrl url;
    url.setScheme(u"image"_s);
    // For the image scheme, the host is the id under which the engine looks up its provider.
    url.setHost(u"symbol"_s);
    // The colour goes without its '#', which would start a URL fragment.
    url.setPath(u'/' + name + u'/' + color.name(QColor::HexArgb).mid(1));
    return url;
}
