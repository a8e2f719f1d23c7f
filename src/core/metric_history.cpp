// SPDX-License-Identifier: MIT
#include "metric_history.h"

#include "bounded_list.h"
#include "json_support.h"
#include "wifi_snapshot.h"

using namespace Qt::StringLiterals;

void MetricHistory::append(const WiFiSnapshot &snapshot, qsizetype limit)
{
    Q_ASSERT(limit >= 0);
    appendKeepingLast(linkRate, double(snapshot.linkRateMbps), limit);
    appendKeepingLast(snr, double(snapshot.snr), limit);
    appendKeepingLast(signal, double(snapshot.signalDBm), limit);
    appendKeepingLast(noise, double(snapshot.noiseDBm), limit);
    appendKeepingLast(ping, snapshot.pingMS.value_or(0.0), limit);
}

bool MetricHistory::isEmpty() const
{
    return linkRate.isEmpty() && snr.isEmpty() && signal.isEmpty() && noise.isEmpty() && ping.isEmpty();
}

QJsonObject toJson(const MetricHistory &history)
{
    return QJsonObject{
        {"linkRate"_L1, Json::numberArray(history.linkRate)},
        {"snr"_L1, Json::numberArray(history.snr)},
        {"signal"_L1, Json::numberArray(history.signal)},
        {"noise"_L1, Json::numberArray(history.noise)},
        {"ping"_L1, Json::numberArray(history.ping)},
    };
}

std::optional<MetricHistory> metricHistoryFromJson(const QJsonValue &value)
{
    JsonObjectReader reader(value);
    const auto series = [&reader](QLatin1StringView key) {
        const auto numbers = Json::numberList(reader.requiredValue(key));
        if (!numbers)
            reader.fail();
        return numbers.value_or(QList<double>());
    };
    MetricHistory history{
        .linkRate = series("linkRate"_L1),
        .snr = series("snr"_L1),
        .signal = series("signal"_L1),
        .noise = series("noise"_L1),
        .ping = series("ping"_L1),
    };
    if (!reader.ok())
        return std::nullopt;
    return history;
}
