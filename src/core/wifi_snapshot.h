// SPDX-License-Identifier: MIT
#pragma once

#include "connection_status.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

/** One reading of the Wi-Fi link. Lives in memory only. */
struct WiFiSnapshot
{
    Q_GADGET
    Q_PROPERTY(QDateTime capturedAt MEMBER capturedAt)
    Q_PROPERTY(QString interfaceName MEMBER interfaceName)
    Q_PROPERTY(QString networkName MEMBER networkName)
    Q_PROPERTY(QVariant bssid READ bssidValue)
    Q_PROPERTY(QString localIPAddress MEMBER localIPAddress)
    Q_PROPERTY(QString routerAddress MEMBER routerAddress)
    Q_PROPERTY(QString bandLabel MEMBER bandLabel)
    Q_PROPERTY(QString channelLabel MEMBER channelLabel)
    Q_PROPERTY(QString phyLabel MEMBER phyLabel)
    Q_PROPERTY(qint64 linkRateMbps MEMBER linkRateMbps)
    Q_PROPERTY(qint64 snr MEMBER snr)
    Q_PROPERTY(qint64 signalDBm MEMBER signalDBm)
    Q_PROPERTY(qint64 noiseDBm MEMBER noiseDBm)
    Q_PROPERTY(qint64 qualityScore MEMBER qualityScore)
    Q_PROPERTY(QVariant pingMS READ pingMSValue)
    Q_PROPERTY(QString status READ statusName)
    Q_PROPERTY(QString statusDescription MEMBER statusDescription)
    Q_PROPERTY(bool isNoiseEstimated MEMBER isNoiseEstimated)

public:
    QDateTime capturedAt;
    QString interfaceName;
    QString networkName;
    std::optional<QString> bssid;
    QString localIPAddress;
    QString routerAddress;
    QString bandLabel;
    QString channelLabel;
    QString phyLabel;
    qint64 linkRateMbps = 0;
    qint64 snr = 0;
    qint64 signalDBm = 0;
    qint64 noiseDBm = 0;
    qint64 qualityScore = 0;
    std::optional<double> pingMS;
    ConnectionStatus status = ConnectionStatus::Offline;
    QString statusDescription;
    /** The driver reported no noise, so `noiseDBm` holds the reference floor. */
    bool isNoiseEstimated = false;

    /** The BSSID, or null for QML when there is none. */
    [[nodiscard]] QVariant bssidValue() const;
    /** The latency, or null for QML when it was not measured. */
    [[nodiscard]] QVariant pingMSValue() const;
    [[nodiscard]] QString statusName() const { return rawValue(status); }

    friend bool operator==(const WiFiSnapshot &, const WiFiSnapshot &) = default;
};

/**
 * What the monitor shows before the first sample: not connected, every
 * reading zero or "--", offline. Built from the string table at each call.
 */
[[nodiscard]] WiFiSnapshot placeholderSnapshot(const QDateTime &capturedAt);

/**
 * The snapshot's local address without surrounding white space, or nothing
 * when it has none (empty, or the "Unavailable" text). Without one the
 * external address is not looked up.
 */
[[nodiscard]] std::optional<QString> usableLocalIPAddress(const WiFiSnapshot &snapshot);

Q_DECLARE_METATYPE(WiFiSnapshot)
