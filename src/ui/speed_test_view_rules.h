// SPDX-License-Identifier: MIT
#pragma once

#include "mlab_server.h"
#include "speed_test_records.h"

#include <QList>
#include <QLocale>
#include <QQmlEngine>
#include <QString>

#include <optional>

/**
 * What the Internet Speed tab shows, worked out from the monitor's values
 * alone, so that every state can be checked without a window.
 */
namespace SpeedTestViewRules {

/** "94.3 Mbps" ("94,3 Mbps" in German): rounded to one fraction digit in the locale's separators. */
[[nodiscard]] QString formatMbps(double mbps, const QLocale &locale = QLocale());

/** The chosen server's display name when it is listed, else "the nearest M-Lab server". */
[[nodiscard]] QString speedTestServerLabel(const std::optional<QString> &preferredMachine,
                                           const QList<SpeedTestServerOption> &servers);

/** The Test Now sub-tab for one status. Empty texts are not shown. */
struct TestNowView
{
    Q_GADGET
    QML_VALUE_TYPE(testNowView)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString runButtonLabel MEMBER runButtonLabel)
    Q_PROPERTY(bool isRunButtonEnabled MEMBER isRunButtonEnabled)
    Q_PROPERTY(bool showsSpeedTiles MEMBER showsSpeedTiles)
    Q_PROPERTY(QString downloadText MEMBER downloadText)
    Q_PROPERTY(QString uploadText MEMBER uploadText)
    Q_PROPERTY(QString progressMessage MEMBER progressMessage)
    Q_PROPERTY(QString serverSummary MEMBER serverSummary)
    Q_PROPERTY(QString failureMessage MEMBER failureMessage)

public:
    QString subtitle;
    QString runButtonLabel;
    bool isRunButtonEnabled = true;
    /** The two tiles show while running and once completed. */
    bool showsSpeedTiles = false;
    QString downloadText;
    QString uploadText;
    /** Beside the spinner while running. */
    QString progressMessage;
    /** "Server: name • provider" once completed. */
    QString serverSummary;
    /** The failure itself, in red. */
    QString failureMessage;

    friend bool operator==(const TestNowView &, const TestNowView &) = default;
};

[[nodiscard]] TestNowView testNowView(const SpeedTestStatus &status, const QLocale &locale = QLocale());

/** One line of the history table. */
struct HistoryRow
{
    Q_GADGET
    QML_VALUE_TYPE(speedTestHistoryRow)
    Q_PROPERTY(QString dateText MEMBER dateText)
    Q_PROPERTY(QString dateToolTip MEMBER dateToolTip)
    Q_PROPERTY(QString networkText MEMBER networkText)
    Q_PROPERTY(QString downloadText MEMBER downloadText)
    Q_PROPERTY(QString uploadText MEMBER uploadText)
    Q_PROPERTY(QString serverName MEMBER serverName)
    Q_PROPERTY(QString serverToolTip MEMBER serverToolTip)

public:
    /** Numeric date with a short time. */
    QString dateText;
    /** Full date and full time, for the tooltip. */
    QString dateToolTip;
    /** The network's name, or "Unavailable". */
    QString networkText;
    QString downloadText;
    QString uploadText;
    QString serverName;
    /** "Test server: name". */
    QString serverToolTip;

    friend bool operator==(const HistoryRow &, const HistoryRow &) = default;
};

/** The rows of `history` (oldest first, as stored), newest first. */
[[nodiscard]] QList<HistoryRow> historyRows(const QList<SpeedTestSnapshot> &history, const QLocale &locale = QLocale());

/** A column title as the header shows it: upper case by the plain Unicode mapping, whatever the locale. */
[[nodiscard]] QString historyHeader(const QString &title);

} // namespace SpeedTestViewRules
