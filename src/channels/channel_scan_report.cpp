// SPDX-License-Identifier: MIT
#include "channel_scan_report.h"

#include "channel_recommendations.h"
#include "json_support.h"
#include "enum_labels.h"
#include "script_json.h"

#include <QJsonArray>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr WiFiBand recommendedBands[] = {WiFiBand::TwoPointFourGHz, WiFiBand::FiveGHz};

QJsonObject rowJson(const WiFiChannelTraffic &row)
{
    return {
        {u"bandLabel"_s, row.bandLabel()},
        {u"channel"_s, row.channel},
        {u"networkCount"_s, row.networkCount},
        {u"strongestRSSI"_s, row.strongestRSSI},
        {u"averageRSSI"_s, row.averageRSSI},
    };
}

QString freshScanSentence(const std::optional<FreshScanOutcome> &outcome)
{
    if (!outcome)
        return u"Read the networks the system already knew; no new scan was asked for."_s;
    switch (*outcome) {
    case FreshScanOutcome::ResultsArrived:
        return u"A new scan finished before these results were read."_s;
    case FreshScanOutcome::TimedOut:
        return u"A new scan did not finish in time; these are the results known so far."_s;
    case FreshScanOutcome::Cancelled:
        return u"The new scan was abandoned; these are the results known so far."_s;
    case FreshScanOutcome::NotTriggered:
        return u"No new scan could be started (it needs CAP_NET_ADMIN or NetworkManager); "
               "these are the results the system already had."_s;
    }
    return {};
}

} // namespace

QString freshScanOutcomeName(FreshScanOutcome outcome)
{
    static constexpr EnumLabel<FreshScanOutcome> names[] = {
        {FreshScanOutcome::ResultsArrived, u"resultsArrived"},
        {FreshScanOutcome::TimedOut, u"timedOut"},
        {FreshScanOutcome::Cancelled, u"cancelled"},
        {FreshScanOutcome::NotTriggered, u"notTriggered"},
    };
    return labelIn(names, outcome);
}

QJsonObject toJson(const ChannelScanReport &report)
{
    QJsonArray rows;
    for (const WiFiChannelTraffic &row : report.scan.channels)
        rows.append(rowJson(row));
    QJsonValue recommended = QJsonValue::Null;
    if (!report.scan.errorMessage) {
        QJsonObject perBand;
        for (WiFiBand band : recommendedBands)
            perBand.insert(label(band), Json::integerArray(recommendChannels(report.scan.channels, band)));
        recommended = perBand;
    }
    const auto freshScan = report.freshScan ? std::optional(freshScanOutcomeName(*report.freshScan)) : std::nullopt;
    return ScriptJson::versioned({
        {u"scannedAt"_s, ScriptJson::time(report.scannedAt)},
        {u"freshScan"_s, ScriptJson::nullable(freshScan)},
        {u"channels"_s, rows},
        {u"recommendedChannels"_s, recommended},
        {u"errorMessage"_s, ScriptJson::nullable(report.scan.errorMessage)},
    });
}

QString formatChannelScanTable(const ChannelScanReport &report)
{
    QString text = u"Scanned at "_s + report.scannedAt.toLocalTime().toString(Qt::ISODate) + u'\n';
    if (report.scan.errorMessage)
        return text + *report.scan.errorMessage + u'\n';
    text += freshScanSentence(report.freshScan) + u"\n\n"_s;
    if (report.scan.channels.isEmpty()) {
        text += u"No nearby networks found.\n"_s;
    } else {
        text += u"%1 %2 %3 %4 %5\n"_s.arg(u"Band"_s, -8)
                    .arg(u"Channel"_s, 7)
                    .arg(u"Networks"_s, 9)
                    .arg(u"Strongest"_s, 10)
                    .arg(u"Average"_s, 8);
        for (const WiFiChannelTraffic &row : report.scan.channels) {
            text += u"%1 %2 %3 %4 %5\n"_s.arg(row.bandLabel(), -8)
                        .arg(row.channel, 7)
                        .arg(row.networkCount, 9)
                        .arg(QString::number(row.strongestRSSI) + u" dBm"_s, 10)
                        .arg(QString::number(row.averageRSSI) + u" dBm"_s, 8);
        }
    }
    text += u"\nRecommended channels\n"_s;
    for (WiFiBand band : recommendedBands) {
        QStringList channels;
        for (qint64 channel : recommendChannels(report.scan.channels, band))
            channels << QString::number(channel);
        text += u"  %1  %2\n"_s.arg(label(band), -8).arg(channels.join(u" or "_s));
    }
    return text;
}
