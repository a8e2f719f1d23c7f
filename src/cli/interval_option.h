// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineOption>
#include <QString>

#include <chrono>
#include <optional>

class QCommandLineParser;
class QTextStream;

/** The shortest and longest time between two samples of the commands that keep watching. */
inline constexpr double minimumIntervalSeconds = 0.2;
inline constexpr double maximumIntervalSeconds = 86400;

/** "2.5" as 2500 ms: a plain decimal number of seconds within the limits above; nothing for anything else. */
[[nodiscard]] std::optional<std::chrono::milliseconds> parseIntervalSeconds(QStringView text);

/** The --interval option of `sample --watch` and `exporter`. */
class IntervalCommandOption
{
public:
    explicit IntervalCommandOption(double defaultSeconds);

    void addTo(QCommandLineParser &parser) const;
    [[nodiscard]] bool isSet(const QCommandLineParser &parser) const;
    /** The interval asked for, or the default; nothing, after a message on `err`, for a bad one. */
    [[nodiscard]] std::optional<std::chrono::milliseconds> interval(const QCommandLineParser &parser,
                                                                    const QString &command, QTextStream &err) const;

private:
    double m_defaultSeconds;
    QCommandLineOption m_option;
};
