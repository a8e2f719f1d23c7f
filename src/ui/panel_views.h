// SPDX-License-Identifier: MIT
#pragma once

#include "connection_status.h"
#include "panel_palette.h"
#include "view_rules.h"
#include "wifi_snapshot.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QSet>
#include <QStringList>

/**
 * What the panel's QML asks of C++: texts from the string table, readings
 * formatted for display, the view rules, the palette, symbols and the
 * clipboard. One instance per engine; stateless apart from the appearance
 * the desktop reports.
 */
class PanelViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /** Whether the desktop's palette is dark (its window colour is). */
    Q_PROPERTY(bool isSystemAppearanceDark READ isSystemAppearanceDark NOTIFY systemAppearanceChanged)
    /** The desktop's fixed-width family, for addresses. */
    Q_PROPERTY(QString monospaceFamily READ monospaceFamily CONSTANT)

public:
    explicit PanelViews(QObject *parent = nullptr);

    [[nodiscard]] bool isSystemAppearanceDark() const;
    [[nodiscard]] QString monospaceFamily() const;

    // String table and formatting. An unknown key shows itself and logs one warning per key.
    Q_INVOKABLE QString text(const QString &key) const;
    Q_INVOKABLE QString format(const QString &key, const QStringList &arguments) const;
    /** The form of a plural entry for `count` ("1 network", "2 networks"), %1... from `arguments`. */
    Q_INVOKABLE QString plural(const QString &key, int count, const QStringList &arguments = {}) const;
    Q_INVOKABLE QString linkRate(qint64 mbps) const;
    Q_INVOKABLE QString decibels(qint64 db) const;
    Q_INVOKABLE QString dBm(qint64 dbm) const;
    /** The snapshot's latency, "13 ms", or "Unavailable" when none was measured. */
    Q_INVOKABLE QString latency(const WiFiSnapshot &snapshot) const;
    Q_INVOKABLE QString shortTime(const QDateTime &date) const;
    Q_INVOKABLE QString secondsLabel(double seconds) const;
    /** "82%". */
    Q_INVOKABLE QString qualityScore(qint64 score) const;
    /** "Excellent", "Healthy", "Watch it", "Unstable" or "Offline". */
    Q_INVOKABLE QString statusWord(ConnectionStatuses::ConnectionStatus status) const;

    // Rules
    Q_INVOKABLE bool isCopyableAddress(const QString &address) const;
    /** Copies `address` as plain text when it is copyable; tells whether it did. */
    Q_INVOKABLE bool copyAddress(const QString &address) const;
    Q_INVOKABLE double refreshProgress(const QDateTime &now, const QDateTime &capturedAt, double pollingIntervalSeconds) const;
    Q_INVOKABLE bool chipsFitOnOneRow(const QList<double> &chipWidths, double spacing, double availableWidth) const;
    /** A SpringAnimation's constants for a move that swings once in `periodSeconds` and passes its target by `bounce`. */
    Q_INVOKABLE ViewRules::SpringMotion springMotion(double periodSeconds, double bounce) const;

    // Palette
    Q_INVOKABLE QColor primaryTone(double opacity, bool isPaused, bool isDark) const;
    Q_INVOKABLE QColor secondaryTone(double opacity, bool isPaused, bool isDark) const;
    Q_INVOKABLE QColor quietTone(double dimOpacity, double brightOpacity, bool isPaused, bool isDark) const;
    Q_INVOKABLE QColor systemColor(PanelPalette::SystemColor color, bool isDark) const;
    Q_INVOKABLE QColor statusColor(ConnectionStatuses::ConnectionStatus status, bool isDark) const;
    /** The tint of the snapshot's latency; gray when nothing was measured. */
    Q_INVOKABLE QColor latencyColor(const WiFiSnapshot &snapshot, bool isDark) const;
    Q_INVOKABLE QColor material(bool isDark) const;
    Q_INVOKABLE QColor floatingSurface(bool isDark) const;
    Q_INVOKABLE QColor focusRing(bool isDark) const;
    Q_INVOKABLE QColor sliderKnob(bool isDark) const;

    // Symbols
    /** An image URL for the symbol `name` drawn in `color`. */
    Q_INVOKABLE QUrl symbolSource(const QString &name, const QColor &color) const;

Q_SIGNALS:
    void systemAppearanceChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /** Warns the first time the views ask for `key` when the table lacks it. */
    void checkKey(const QString &key) const;

    mutable QSet<QString> m_unknownKeysWarned;
};

/** The desktop's named colours in QML: `Theme.system(SystemColor.Green)`. */
namespace SystemColorEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(PanelPalette)
QML_NAMED_ELEMENT(SystemColor)
} // namespace SystemColorEnums
