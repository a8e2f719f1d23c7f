// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

/** The lowest, mean and highest value of one metric over a minute; empty when nothing was measured. */
struct MetricSpread
{
    std::optional<double> minimum;
    std::optional<double> mean;
    std::optional<double> maximum;

    friend bool operator==(const MetricSpread &, const MetricSpread &) = default;
};

/**
 * One minute of the link on one network, as the link history keeps it. A
 * minute in which the network changed is two of these, one per network.
 */
struct LinkMinute
{
    /** The start of the minute, UTC, whole seconds. */
    QDateTime minuteStart;
    /** The network's name; nothing while no network was joined. */
    std::optional<QString> networkName;
    int sampleCount = 0;
    MetricSpread signalDBm;
    MetricSpread noiseDBm;
    MetricSpread snrDB;
    MetricSpread linkRateMbps;
    MetricSpread pingMS;
    std::optional<double> meanQualityScore;
    /** The share (0 to 1) of the minute's samples taken offline, radio-off ones included. */
    double offlineShare = 0;
    /** The share (0 to 1) of the minute's samples taken with the radio switched off. */
    double radioOffShare = 0;
    /** Band and channel of the minute's last sample that had a link. */
    std::optional<QString> bandLabel;
    std::optional<QString> channelLabel;

    friend bool operator==(const LinkMinute &, const LinkMinute &) = default;
};

/** One sample of the monitor as the minutes see it: values, with the monitor's judgement of the link. */
struct LinkMinuteSample
{
    QDateTime capturedAt;
    /** The joined network's name; nothing when the sample has none. */
    std::optional<QString> networkName;
    bool isOffline = false;
    bool isRadioOff = false;
    double signalDBm = 0;
    double noiseDBm = 0;
    double snrDB = 0;
    double linkRateMbps = 0;
    std::optional<double> pingMS;
    double qualityScore = 0;
    QString bandLabel;
    QString channelLabel;
};

/** A running sum of one metric over the open minute. */
struct MetricTally
{
    int count = 0;
    double sum = 0;
    double minimum = 0;
    double maximum = 0;

    void add(double value);
    [[nodiscard]] MetricSpread spread() const;

    friend bool operator==(const MetricTally &, const MetricTally &) = default;
};

/** The minute being filled: its sums so far. */
struct OpenLinkMinute
{
    QDateTime minuteStart;
    std::optional<QString> networkName;
    int sampleCount = 0;
    int offlineCount = 0;
    int radioOffCount = 0;
    MetricTally signalDBm;
    MetricTally noiseDBm;
    MetricTally snrDB;
    MetricTally linkRateMbps;
    MetricTally pingMS;
    MetricTally qualityScore;
    std::optional<QString> bandLabel;
    std::optional<QString> channelLabel;

    friend bool operator==(const OpenLinkMinute &, const OpenLinkMinute &) = default;
};

/** The start of the minute that holds `time`, in UTC. */
[[nodiscard]] QDateTime minuteStartOf(const QDateTime &time);

/**
 * Folds one sample into the open minute and returns the minutes it finished
 * (none, or the one it closed). A sample in another minute than the open one,
 * later or earlier (a clock set back), closes it and opens its own; so does a
 * sample on another named network than the open minute's. A sample without a
 * network (offline, radio off) counts in the open minute of the same clock
 * minute, whatever its network, and an open minute without a network takes
 * the first network that shows up in it. Metrics come from the samples that
 * had a link: offline samples count only in the shares.
 */
[[nodiscard]] QList<LinkMinute> foldLinkSample(std::optional<OpenLinkMinute> &open, const LinkMinuteSample &sample);

/** Closes the open minute if `now` lies past its end (no sample came for it); returns it. */
[[nodiscard]] std::optional<LinkMinute> closeLinkMinuteBefore(std::optional<OpenLinkMinute> &open, const QDateTime &now);

/** Closes the open minute whatever the time (the app ends); returns it. */
[[nodiscard]] std::optional<LinkMinute> closeLinkMinute(std::optional<OpenLinkMinute> &open);

/** The finished form of an open minute. */
[[nodiscard]] LinkMinute finishedLinkMinute(const OpenLinkMinute &open);
