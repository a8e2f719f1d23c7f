// SPDX-License-Identifier: MIT
#include "link_quality.h"

#include "string_table.h"

#include <QLocale>

#include <algorithm>

namespace {

/** `value` / `full` × `cap`, truncated toward zero, then kept within 0 and `cap`. */
qint64 points(qint64 value, double full, qint64 cap)
{
    // Clamped before the truncation, so that no reading can overflow the integer.
    const double raw = double(value) / full * double(cap);
    return qint64(std::clamp(raw, 0.0, double(cap)));
}

} // namespace

qint64 signalToNoiseRatio(qint64 signalDBm, qint64 noiseDBm)
{
    return std::max(signalDBm - noiseDBm, qint64(0));
}

qint64 computeQualityScore(qint64 signalDBm, qint64 noiseDBm, qint64 linkRateMbps)
{
    if (signalDBm == 0)
        return 0;
    const qint64 signalPoints = points(signalDBm + 90, 40, 45);
    const qint64 snrPoints = points(signalToNoiseRatio(signalDBm, noiseDBm), 40, 35);
    const qint64 ratePoints = points(linkRateMbps, 900, 20);
    return signalPoints + snrPoints + ratePoints;
}

ConnectionStatus classifyStatus(qint64 signalDBm, qint64 qualityScore)
{
    if (signalDBm == 0)
        return ConnectionStatus::Offline;
    if (qualityScore >= 85)
        return ConnectionStatus::Excellent;
    if (qualityScore >= 65)
        return ConnectionStatus::Good;
    if (qualityScore >= 45)
        return ConnectionStatus::Fair;
    return ConnectionStatus::Poor;
}

QString describeStatus(ConnectionStatus status, qint64 snr, qint64 signalDBm,
                       const std::optional<QString> &routerAddress, std::optional<double> latencyMS)
{
    switch (status) {
    case ConnectionStatus::Excellent:
        if (routerAddress && latencyMS) {
            const QString latency = QLocale().toString(*latencyMS, 'f', 0);
            return Strings::substitute(Strings::text(Strings::statusExcellentLatency), {latency, *routerAddress});
        }
        return Strings::text(Strings::statusExcellentFallback);
    case ConnectionStatus::Good:
        return Strings::format(Strings::statusGoodFormat, {snr});
    case ConnectionStatus::Fair:
        return Strings::format(Strings::statusFairFormat, {signalDBm});
    case ConnectionStatus::Poor:
        return Strings::text(Strings::statusPoorDescription);
    case ConnectionStatus::Offline:
        break;
    }
    return Strings::text(Strings::wifiNoActiveLink);
}
