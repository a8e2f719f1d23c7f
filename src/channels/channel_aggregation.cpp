// SPDX-License-Identifier: MIT
#include "channel_aggregation.h"

#include <QHash>

#include <algorithm>

namespace {

struct ChannelAggregate
{
    WiFiChannelTraffic row;
    qint64 sumRSSI = 0;
};

} // namespace

bool compareChannelTraffic(const WiFiChannelTraffic &a, const WiFiChannelTraffic &b)
{
    // The band's declaration order is the display order: 2.4, 5, 6 GHz, then "Wi-Fi".
    if (a.band != b.band)
        return a.band < b.band;
    if (a.networkCount != b.networkCount)
        return a.networkCount > b.networkCount;
    return a.channel < b.channel;
}

QList<WiFiChannelTraffic> aggregateChannelTraffic(const QList<ScannedNetwork> &networks)
{
    QHash<QString, ChannelAggregate> aggregates;
    for (const ScannedNetwork &network : networks) {
        if (!network.channel || network.channel->channelNumber < 1)
            continue;
        const WiFiBand band = bandOfChannel(network.channel);
        const qint64 number = network.channel->channelNumber;
        const qint64 rssi = network.rssiDBm;
        const QString key = channelRowKey(band, number);
        auto found = aggregates.find(key);
        if (found == aggregates.end()) {
            aggregates.insert(key, {{band, number, 1, rssi, rssi}, rssi});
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
