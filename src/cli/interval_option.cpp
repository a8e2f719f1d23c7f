// SPDX-License-Identifier: MIT
#include "interval_option.h"

#include <QCommandLineParser>
#include <QLocale>
#include <QTextStream>

#include <cmath>

using namespace Qt::StringLiterals;

std::optional<std::chrono::milliseconds> parseIntervalSeconds(QStringView text)
{
    // Digits with at most one decimal point: no signs, exponents, "inf" or "nan", in any locale.
    const QString trimmed = text.trimmed().toString();
    bool hasDigit = false;
    int points = 0;
    for (const QChar character : trimmed) {
        if (character.isDigit() && character.unicode() < 128)
            hasDigit = true;
        else if (character == u'.')
            ++points;
        else
            return std::nullopt;
    }
    if (!hasDigit || points > 1)
        return std::nullopt;
    bool isNumber = false;
    const double seconds = QLocale::c().toDouble(trimmed, &isNumber);
    if (!isNumber || seconds < minimumIntervalSeconds || seconds > maximumIntervalSeconds)
        return std::nullopt;
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

IntervalCommandOption::IntervalCommandOption(double defaultSeconds)
    : m_defaultSeconds(defaultSeconds)
    , m_option(u"interval"_s,
               u"Seconds between two samples, from %1 to %2 (default %3)."_s.arg(minimumIntervalSeconds)
                   .arg(maximumIntervalSeconds)
                   .arg(defaultSeconds),
               u"seconds"_s)
{
}

void IntervalCommandOption::addTo(QCommandLineParser &parser) const
{
    parser.addOption(m_option);
}

bool IntervalCommandOption::isSet(const QCommandLineParser &parser) const
{
    return parser.isSet(m_option);
}

std::optional<std::chrono::milliseconds> IntervalCommandOption::interval(const QCommandLineParser &parser,
                                                                         const QString &command, QTextStream &err) const
{
    if (!parser.isSet(m_option))
        return std::chrono::milliseconds(std::llround(m_defaultSeconds * 1000));
    const QString text = parser.value(m_option);
    if (auto interval = parseIntervalSeconds(text))
        return interval;
    err << "pelorin " << command << ": --interval takes a number of seconds from " << minimumIntervalSeconds
        << " to " << maximumIntervalSeconds << ", not '" << text << "'\n";
    return std::nullopt;
}
