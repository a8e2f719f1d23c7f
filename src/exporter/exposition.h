// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

/**
 * The Prometheus text exposition format, version 0.0.4, as pure functions
 * over values: a family is its HELP and TYPE lines and its samples.
 */
namespace Exposition {

/** What a scrape must be told the body is. */
inline constexpr char contentType[] = "text/plain; version=0.0.4; charset=utf-8";

enum class MetricType { Gauge, Counter };

/** Label names and values, written in this order. */
using Labels = QList<std::pair<QString, QString>>;

struct Sample
{
    Labels labels;
    double value = 0;

    friend bool operator==(const Sample &, const Sample &) = default;
};

struct MetricFamily
{
    QString name;
    MetricType type = MetricType::Gauge;
    QString help;
    /** None when nothing is known: the family is then declared without samples. */
    QList<Sample> samples;

    friend bool operator==(const MetricFamily &, const MetricFamily &) = default;
};

/** A label value with backslash, double quote and line feed escaped. */
[[nodiscard]] QString escapeLabelValue(QStringView value);
/** A HELP text with backslash and line feed escaped (quotes stay as they are there). */
[[nodiscard]] QString escapeHelp(QStringView help);
/** A sample value: the shortest text that reads back as the same double; NaN, +Inf and -Inf by name. */
[[nodiscard]] QString formatValue(double value);
/** "gauge" or "counter". */
[[nodiscard]] QString typeName(MetricType type);

/** The families as one exposition in UTF-8, each with its HELP and TYPE line, ending in a line feed. */
[[nodiscard]] QByteArray format(const QList<MetricFamily> &families);

} // namespace Exposition
