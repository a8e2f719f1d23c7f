// SPDX-License-Identifier: MIT
#include "exposition.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Exposition {

namespace {

QString escaped(QStringView text, bool isLabelValue)
{
    QString result;
    result.reserve(text.size());
    for (const QChar character : text) {
        if (character == u'\\')
            result += u"\\\\"_s;
        else if (character == u'\n')
            result += u"\\n"_s;
        else if (character == u'"' && isLabelValue)
            result += u"\\\""_s;
        else
            result += character;
    }
    return result;
}

} // namespace

QString escapeLabelValue(QStringView value)
{
    return escaped(value, true);
}

QString escapeHelp(QStringView help)
{
    return escaped(help, false);
}

QString formatValue(double value)
{
    if (std::isnan(value))
        return u"NaN"_s;
    if (std::isinf(value))
        return value > 0 ? u"+Inf"_s : u"-Inf"_s;
    // Whole numbers as plain integers while they stay exact; others round-trip.
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString typeName(MetricType type)
{
    switch (type) {
    case MetricType::Counter:
        return u"counter"_s;
    case MetricType::Gauge:
        break;
    }
    return u"gauge"_s;
}

QByteArray format(const QList<MetricFamily> &families)
{
    QString text;
    for (const MetricFamily &family : families) {
        text += u"# HELP "_s + family.name + u' ' + escapeHelp(family.help) + u'\n';
        text += u"# TYPE "_s + family.name + u' ' + typeName(family.type) + u'\n';
        for (const Sample &sample : family.samples) {
            text += family.name;
            if (!sample.labels.isEmpty()) {
                text += u'{';
                for (qsizetype i = 0; i < sample.labels.size(); ++i) {
                    if (i > 0)
                        text += u',';
                    text += sample.labels.at(i).first + u"=\""_s + escapeLabelValue(sample.labels.at(i).second) + u'"';
                }
                text += u'}';
            }
            text += u' ' + formatValue(sample.value) + u'\n';
        }
    }
    return text.toUtf8();
}

} // namespace Exposition
