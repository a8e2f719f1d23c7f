// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_band.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

/** "5 GHz-36": how lists key the row of `channel` in `band`. */
[[nodiscard]] inline QString channelRowKey(WiFiBand band, qint64 channel)
{
    return label(band) + u'-' + QString::number(channel);
}

/** Nearby networks on one channel of one band. In memory only. */
struct WiFiChannelTraffic
{
    Q_GADGET
    /** A WiFiBand, by its number (see WiFiSnapshot::bandNumber). */
    Q_PROPERTY(int band READ bandNumber)
    Q_PROPERTY(qint64 channel MEMBER channel)
    Q_PROPERTY(qint64 networkCount MEMBER networkCount)
    Q_PROPERTY(qint64 strongestRSSI MEMBER strongestRSSI)
    Q_PROPERTY(qint64 averageRSSI MEMBER averageRSSI)
    Q_PROPERTY(QString id READ id)

public:
    WiFiBand band = WiFiBand::WiFi;
    qint64 channel = 0;
    qint64 networkCount = 0;
    qint64 strongestRSSI = 0;
    qint64 averageRSSI = 0;

    /** The band label, "5 GHz". */
    [[nodiscard]] QString bandLabel() const { return label(band); }
    [[nodiscard]] int bandNumber() const { return int(band); }
    /** "5 GHz-36": the band label, a hyphen and the channel number. */
    [[nodiscard]] QString id() const { return channelRowKey(band, channel); }

    friend bool operator==(const WiFiChannelTraffic &, const WiFiChannelTraffic &) = default;
};

/** One channel scan: rows (possibly none) and no error, or no rows and an error text. */
struct WiFiChannelTrafficScan
{
    QList<WiFiChannelTraffic> channels;
    std::optional<QString> errorMessage;

    friend bool operator==(const WiFiChannelTrafficScan &, const WiFiChannelTrafficScan &) = default;
};

Q_DECLARE_METATYPE(WiFiChannelTraffic)
