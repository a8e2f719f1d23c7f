// SPDX-License-Identifier: MIT
#include "wifi_sample_json.h"

#include "script_json.h"
#include "wifi_labels.h"

using namespace Qt::StringLiterals;
using ScriptJson::nullable;

QJsonObject toJson(const WiFiSample &sample)
{
    const WiFiSnapshot &snapshot = sample.snapshot;
    const WiFiSampleData &data = sample.data;
    const auto ifLink = [&data](qint64 value) { return data.hasLink ? QJsonValue(value) : QJsonValue(); };
    const QJsonValue channelNumber = data.channel ? QJsonValue(data.channel->channelNumber) : QJsonValue();
    const QJsonValue band = data.channel ? QJsonValue(label(bandOfChannel(data.channel))) : QJsonValue();
    const QJsonValue noise = data.isPoweredOn ? QJsonValue(snapshot.noiseDBm) : QJsonValue();

    return ScriptJson::versioned({
        {u"capturedAt"_s, ScriptJson::time(snapshot.capturedAt)},
        {u"hasAdapter"_s, data.hasAdapter},
        {u"isPoweredOn"_s, data.isPoweredOn},
        {u"interfaceName"_s, nullable(data.interfaceName)},
        {u"networkName"_s, nullable(data.ssid)},
        {u"bssid"_s, nullable(snapshot.bssid)},
        {u"localIPAddress"_s, nullable(data.localIPAddress)},
        {u"routerAddress"_s, nullable(data.routerAddress)},
        {u"bandLabel"_s, band},
        {u"channel"_s, channelNumber},
        {u"phyMode"_s, nullable(phyModeName(int(data.phyMode)))},
        {u"linkRateMbps"_s, ifLink(snapshot.linkRateMbps)},
        {u"signalDBm"_s, ifLink(snapshot.signalDBm)},
        {u"noiseDBm"_s, noise},
        {u"isNoiseEstimated"_s, snapshot.isNoiseEstimated},
        {u"snr"_s, ifLink(snapshot.snr)},
        {u"qualityScore"_s, snapshot.qualityScore},
        {u"pingMS"_s, nullable(snapshot.pingMS)},
        {u"status"_s, snapshot.statusName()},
        {u"statusDescription"_s, snapshot.statusDescription},
    });
}
