// SPDX-License-Identifier: MIT
#include "speed_test_view_rules.h"

#include "string_table.h"
#include "value_format.h"

#include <QRegularExpression>

#include <algorithm>

namespace SpeedTestViewRules {

namespace {

/** A live figure: shown once something above 0 was measured, "--" before. */
QString liveFigure(const std::optional<double> &mbps, const QLocale &locale)
{
    // An absent, zero or negative value gives the dashes. A small positive one such as 0.02 is
    // formatted, and so rounds to 0.0.
    if (mbps && *mbps > 0)
        return formatMbps(*mbps, locale);
    return QStringLiteral("--");
}

QString progressMessage(const SpeedTestProgress &progress)
{
    // An empty name counts as missing, so the message uses the wording without a server instead of
    // leaving a gap. The flag also guards the dereferences below.
    const bool hasServerName = progress.serverName.has_value() && !progress.serverName->isEmpty();
    switch (progress.phase) {
    case SpeedTestProgress::Phase::Locating:
        return Strings::text(Strings::speedTestProgressLocating);
    case SpeedTestProgress::Phase::Download:
        return hasServerName ? Strings::format(Strings::speedTestProgressDownloadServer, {*progress.serverName})
                             : Strings::text(Strings::speedTestProgressDownloadSelected);
    case SpeedTestProgress::Phase::Upload:
        return hasServerName ? Strings::format(Strings::speedTestProgressUploadServer, {*progress.serverName})
                             : Strings::text(Strings::speedTestProgressUploadSelected);
    }
    // Reached only when the phase holds a value outside the listed cases. Leaving out a default
    // label lets compilers that check enum switches warn when a phase is added.
    return {};
}

QString phaseSubtitle(SpeedTestProgress::Phase phase)
{
    switch (phase) {
    case SpeedTestProgress::Phase::Locating:
        return Strings::text(Strings::speedTestPhaseLocating);
    case SpeedTestProgress::Phase::Download:
        return Strings::text(Strings::speedTestPhaseDownload);
    case SpeedTestProgress::Phase::Upload:
        return Strings::text(Strings::speedTestPhaseUpload);
    }
    return {};
}

/**
 * The locale's short date when it is all digits ("3/14/26", "14.03.26"),
 * else the ISO date; then its short time without seconds.
 */
QString numericDateWithShortTime(const QDateTime &dateTime, const QLocale &locale)
{
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // In Qt's format strings three or more of these letters spell out a month or weekday name, so
    // a pattern like "d MMM yyyy" is replaced as a whole, while "dd.MM.yy" stays.
    if (dateFormat.contains(u"MMM") || dateFormat.contains(u"ddd"))
        dateFormat = QStringLiteral("yyyy-MM-dd");
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // Removes the seconds together with the separator before them: "HH:mm:ss" becomes "HH:mm". A
    // pattern without seconds is left as it is.
    timeFormat.remove(QRegularExpression(QStringLiteral("[:.]ss")));
    return locale.toString(dateTime, dateFormat + u' ' + timeFormat);
}

} // namespace

QString formatMbps(double mbps, const QLocale &locale)
{
    // A tiny negative reading would otherwise print as "-0.0".
    const double shown = mbps < 0 && mbps > -0.05 ? 0.0 : mbps;
    // The bound fits one fraction digit: -0.04 would round to zero and is shown as 0.0, while
    // -0.06 rounds to -0.1 and keeps its sign.
    return ValueFormat::mbps(shown, locale);
}

QString speedTestServerLabel(const std::optional<QString> &preferredMachine, const QList<SpeedTestServerOption> &servers)
{
    // Machines are compared exactly and the first match wins. One that is no longer listed gets
    // the same text as no preference.
    if (preferredMachine) {
        const auto listed = std::find_if(servers.cbegin(), servers.cend(), [&](const SpeedTestServerOption &option) {
            return option.server.machine == *preferredMachine;
        });
        if (listed != servers.cend())
            return displayName(listed->server);
    }
    return Strings::text(Strings::speedTestServerNearestMLab);
}

TestNowView testNowView(const SpeedTestStatus &status, const QLocale &locale)
{
    // Starts from the struct's defaults: button enabled, tiles hidden, texts empty. Each branch
    // sets only what differs, so a status that matches none of them shows just the run button.
    TestNowView view;
    view.runButtonLabel = Strings::text(Strings::speedTestButtonRun);
    // The order matters if more than one accessor returns a value: progress wins over a snapshot,
    // and a snapshot over a failure.
    if (const SpeedTestProgress *progress = status.progress()) {
        view.subtitle = phaseSubtitle(progress->phase);
        view.runButtonLabel = Strings::text(Strings::speedTestButtonTesting);
        // Only a running test disables the button; after a result or a failure it stays enabled
        // for another run.
        view.isRunButtonEnabled = false;
        view.showsSpeedTiles = true;
        view.downloadText = liveFigure(progress->downloadMbps, locale);
        view.uploadText = liveFigure(progress->uploadMbps, locale);
        view.progressMessage = progressMessage(*progress);
    } else if (const SpeedTestSnapshot *snapshot = status.snapshot()) {
        view.subtitle = Strings::format(Strings::speedTestSubtitleCompleted,
                                        {ValueFormat::shortTime(snapshot->testedAt, locale), snapshot->serverName});
        view.runButtonLabel = Strings::text(Strings::speedTestButtonRunAgain);
        view.showsSpeedTiles = true;
        // Final figures skip liveFigure(), so a measured 0 appears as a number here and not as
        // dashes.
        view.downloadText = formatMbps(snapshot->downloadMbps, locale);
        view.uploadText = formatMbps(snapshot->uploadMbps, locale);
        view.serverSummary
            = Strings::format(Strings::speedTestServerSummary, {snapshot->serverName, snapshot->providerName});
    } else if (const QString *message = status.failureMessage()) {
        view.subtitle = Strings::text(Strings::speedTestFailedSubtitle);
        view.failureMessage = *message;
    }
    return view;
}

QList<HistoryRow> historyRows(const QList<SpeedTestSnapshot> &history, const QLocale &locale)
{
    QList<HistoryRow> rows;
    rows.reserve(history.size());
    // Walks the list backwards to turn stored order into display order: snapshots A, B, C give
    // rows C, B, A.
    for (auto snapshot = history.crbegin(); snapshot != history.crend(); ++snapshot) {
        // Converted once, so that the cell and its tooltip show the same local time however the
        // snapshot stored it.
        const QDateTime testedAt = snapshot->testedAt.toLocalTime();
        // Designated initialisers must follow the order in which HistoryRow declares its fields,
        // so moving a field there means moving it here too.
        rows.append(HistoryRow{
            .dateText = numericDateWithShortTime(testedAt, locale),
            .dateToolTip = locale.toString(testedAt, QLocale::LongFormat),
            .networkText = snapshot->networkName && !snapshot->networkName->isEmpty()
                ? *snapshot->networkName
                : Strings::text(Strings::wifiUnavailable),
            .downloadText = formatMbps(snapshot->downloadMbps, locale),
            .uploadText = formatMbps(snapshot->uploadMbps, locale),
            .serverName = snapshot->serverName,
            .serverToolTip = Strings::format(Strings::speedTestHistoryServerTooltip, {snapshot->serverName}),
        });
    }
    return rows;
}

QString historyHeader(const QString &title)
{
    // QString::toUpper() ignores the locale, so "i" becomes a plain "I" under a Turkish locale
    // too, where QLocale::toUpper() may give a dotted capital.
    return title.toUpper();
}

} // namespace SpeedTestViewRules
