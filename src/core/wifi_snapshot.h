// SPDX-License-Identifier: MIT
#pragma once

#include "connection_status.h"
#include "wifi_band.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <optional>

/** One reading of the Wi-Fi link. Lives in memory only. */
struct WiFiSnapshot
{
    Q_GADGET
    Q_PROPERTY(QDateTime capturedAt MEMBER capturedAt)
    Q_PROPERTY(QString interfaceName MEMBER interfaceName)
    Q_PROPERTY(QString networkName MEMBER networkName)
    Q_PROPERTY(QString bssid READ bssidText)
    Q_PROPERTY(bool hasBSSID READ hasBSSID)
    Q_PROPERTY(QString localIPAddress MEMBER localIPAddress)
    Q_PROPERTY(QString routerAddress MEMBER routerAddress)
    Q_PROPERTY(QString bandLabel MEMBER bandLabel)
    /** A WiFiBand, by its number. */
    Q_PROPERTY(int band READ bandNumber)
    Q_PROPERTY(QString channelLabel MEMBER channelLabel)
    Q_PROPERTY(QString phyLabel MEMBER phyLabel)
    Q_PROPERTY(qint64 linkRateMbps MEMBER linkRateMbps)
    Q_PROPERTY(qint64 snr MEMBER snr)
    Q_PROPERTY(qint64 signalDBm MEMBER signalDBm)
    Q_PROPERTY(qint64 noiseDBm MEMBER noiseDBm)
    Q_PROPERTY(qint64 qualityScore MEMBER qualityScore)
    Q_PROPERTY(double pingMS READ pingMSOrZero)
    Q_PROPERTY(bool hasPingMS READ hasPingMS)
    /** A ConnectionStatus, by its number. */
    Q_PROPERTY(int status READ statusNumber)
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

    // For the views: each optional as a value and whether there is one.
    [[nodiscard]] QString bssidText() const { return bssid.value_or(QString()); }
    [[nodiscard]] bool hasBSSID() const { return bssid.has_value(); }
    [[nodiscard]] double pingMSOrZero() const { return pingMS.value_or(0); }
    [[nodiscard]] bool hasPingMS() const { return pingMS.has_value(); }
    /** The band that `bandLabel` names; `Unknown` for "--" and any other text. */
    [[nodiscard]] WiFiBand band() const;
    // Compiled QML of Qt 6.4 cannot read an enumeration property of a value type ("Type
    // error"), so the views get these two by their numbers and compare them with the cases.
    [[nodiscard]] int bandNumber() const { return int(band()); }
    [[nodiscard]] int statusNumber() const { return int(status); }
    [[nodiscard]] QString statusName() const { return label(status); }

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
