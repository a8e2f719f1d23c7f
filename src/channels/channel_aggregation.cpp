// SPDX-License-Identifier: MIT
#include "channel_aggregation.h"

#include "wifi_band.h"

#include <QHash>

#include <algorithm>

namespace {

/** 0 for 2.4 GHz up to 3 for "Wi-Fi"; every other label after those. */
int bandRank(const QString &bandLabel)
{
    static const QString labels[] = {
        rawValue(WiFiBand::TwoPointFourGHz),
        rawValue(WiFiBand::FiveGHz),
        rawValue(WiFiBand::SixGHz),
        rawValue(WiFiBand::WiFi),
    };
    const auto found = std::find(std::begin(labels), std::end(labels), bandLabel);
    return int(found - std::begin(labels));
}

struct ChannelAggregate
{
    WiFiChannelTraffic row;
    qint64 sumRSSI = 0;
};

} // namespace

bool compareChannelTraffic(const WiFiChannelTraffic &a, const WiFiChannelTraffic &b)
{
    const int rankA = bandRank(a.bandLabel);
    const int rankB = bandRank(b.bandLabel);
    if (rankA != rankB)
        return rankA < rankB;
    if (a.networkCount != b.networkCount)
        return a.networkCount > b.networkCount;
    return a.channel < b.channel;
}

QList<WiFiChannelTraffic> aggregateChannelTraffic(const QList<ScannedNetwork> &networks)
{
    QHash<QString, ChannelAggregate> aggregates;
    for (const ScannedNetwork &network : networks) {
        if (!network.channel || network.channel->number < 1)
            continue;
        const WiFiChannelReading &channel = *network.channel;
        const qint64 rssi = network.rssiDBm;
        const QString key = channel.bandLabel + u'-' + QString::number(channel.number);
        auto found = aggregates.find(key);
        if (found == aggregates.end()) {
            aggregates.insert(key, {{channel.bandLabel, channel.number, 1, rssi, rssi}, rssi});
            continue;
        }
        WiFiChannelTraffic &row = found->row;
        row.networkCount += 1;
        found->sumRSSI += rssi;
        row.strongestRSSI = std::max(row.strongestRSSI, rssi);
        // C++ integer division truncates toward zero: -135 / 2 is -67.
        row.averageRSSI = found->sumRSSI / row.networkCount;
    }

    QList<WiFiChannelTraffic> rows;
    rows.reserve(aggregates.size());
    for (const ChannelAggregate &aggregate : std::as_const(aggregates))
        rows.append(aggregate.row);
    std::sort(rows.begin(), rows.end(), compareChannelTraffic);
    return rows;
}
