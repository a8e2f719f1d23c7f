// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

/** Nearby networks on one channel of one band. In memory only. */
struct WiFiChannelTraffic
{
    Q_GADGET
    Q_PROPERTY(QString bandLabel MEMBER bandLabel)
    Q_PROPERTY(qint64 channel MEMBER channel)
    Q_PROPERTY(qint64 networkCount MEMBER networkCount)
    Q_PROPERTY(qint64 strongestRSSI MEMBER strongestRSSI)
    Q_PROPERTY(qint64 averageRSSI MEMBER averageRSSI)
    Q_PROPERTY(QString id READ id)

public:
    QString bandLabel;
    qint64 channel = 0;
    qint64 networkCount = 0;
    qint64 strongestRSSI = 0;
    qint64 averageRSSI = 0;

    /** "5 GHz-36": the band label, a hyphen and the channel number. */
    [[nodiscard]] QString id() const { return bandLabel + u'-' + QString::number(channel); }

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
