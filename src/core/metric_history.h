// SPDX-License-Identifier: MIT
#pragma once

#include <QJsonObject>
#include <QList>
#include <QMetaType>

#include <optional>

struct WiFiSnapshot;

/** Five parallel series of recent samples, oldest first, for the sparklines. */
struct MetricHistory
{
    Q_GADGET
    Q_PROPERTY(QList<double> linkRate MEMBER linkRate)
    Q_PROPERTY(QList<double> snr MEMBER snr)
    Q_PROPERTY(QList<double> signal MEMBER signal)
    Q_PROPERTY(QList<double> noise MEMBER noise)
    Q_PROPERTY(QList<double> ping MEMBER ping)

public:
    QList<double> linkRate;
    QList<double> snr;
    QList<double> signal;
    QList<double> noise;
    /** Latency in ms; 0 stands for a sample without a measurement. */
    QList<double> ping;

    /** Adds one sample to every series, then keeps each series' last `limit` values. */
    void append(const WiFiSnapshot &snapshot, qsizetype limit);

    [[nodiscard]] bool isEmpty() const;

    friend bool operator==(const MetricHistory &, const MetricHistory &) = default;
};

/** Samples kept per series, for a network's history and the transient one alike. */
inline constexpr qsizetype metricHistoryLength = 36;

[[nodiscard]] QJsonObject toJson(const MetricHistory &history);
[[nodiscard]] std::optional<MetricHistory> metricHistoryFromJson(const QJsonValue &value);

Q_DECLARE_METATYPE(MetricHistory)
