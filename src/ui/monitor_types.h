// SPDX-License-Identifier: MIT
#pragma once

#include "channel_traffic.h"
#include "connection_status.h"
#include "metric_history.h"
#include "mlab_server.h"
#include "speed_test_records.h"
#include "wifi_band.h"
#include "wifi_monitor.h"
#include "wifi_snapshot.h"

#include <QList>
#include <QQmlEngine>

/*
 * The monitor and the records it publishes, as QML types. They live in
 * core, which knows nothing of QML; these declarations give them their QML
 * names here, so that the views declare `required property WiFiMonitor
 * monitor` and `property wifiSnapshot snapshot`, and the QML tools check
 * every name they read.
 */

struct WiFiMonitorForeign
{
    Q_GADGET
    QML_FOREIGN(WiFiMonitor)
    QML_NAMED_ELEMENT(WiFiMonitor)
    QML_UNCREATABLE("The app hands its one monitor to the panel.")
};

// Records, as value types (lower-case names, as QML wants them).

struct WiFiSnapshotForeign
{
    Q_GADGET
    QML_FOREIGN(WiFiSnapshot)
    QML_VALUE_TYPE(wifiSnapshot)
};

struct MetricHistoryForeign
{
    Q_GADGET
    QML_FOREIGN(MetricHistory)
    QML_VALUE_TYPE(metricHistory)
};

struct WiFiChannelTrafficForeign
{
    Q_GADGET
    QML_FOREIGN(WiFiChannelTraffic)
    QML_VALUE_TYPE(wifiChannelTraffic)
};

struct SpeedTestStatusForeign
{
    Q_GADGET
    QML_FOREIGN(SpeedTestStatus)
    QML_VALUE_TYPE(speedTestStatus)
};

struct SpeedTestProgressForeign
{
    Q_GADGET
    QML_FOREIGN(SpeedTestProgress)
    QML_VALUE_TYPE(speedTestProgress)
};

struct SpeedTestSnapshotForeign
{
    Q_GADGET
    QML_FOREIGN(SpeedTestSnapshot)
    QML_VALUE_TYPE(speedTestSnapshot)
};

struct SpeedTestServerOptionForeign
{
    Q_GADGET
    QML_FOREIGN(SpeedTestServerOption)
    QML_VALUE_TYPE(speedTestServerOption)
};

// The monitor's lists, as sequences of those values.

struct WiFiChannelTrafficListForeign
{
    Q_GADGET
    QML_ANONYMOUS
    QML_FOREIGN(QList<WiFiChannelTraffic>)
    QML_SEQUENTIAL_CONTAINER(WiFiChannelTraffic)
};

struct SpeedTestSnapshotListForeign
{
    Q_GADGET
    QML_ANONYMOUS
    QML_FOREIGN(QList<SpeedTestSnapshot>)
    QML_SEQUENTIAL_CONTAINER(SpeedTestSnapshot)
};

struct SpeedTestServerOptionListForeign
{
    Q_GADGET
    QML_ANONYMOUS
    QML_FOREIGN(QList<SpeedTestServerOption>)
    QML_SEQUENTIAL_CONTAINER(SpeedTestServerOption)
};

// Enumerations, by the name of their type: `WiFiBand.FiveGHz`, `SpeedTestStatus.Running`.

namespace WiFiBandEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(WiFiBands)
QML_NAMED_ELEMENT(WiFiBand)
} // namespace WiFiBandEnums

namespace ConnectionStatusEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(ConnectionStatuses)
QML_NAMED_ELEMENT(ConnectionStatus)
} // namespace ConnectionStatusEnums

namespace SpeedTestStatusEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(SpeedTestStatus)
QML_NAMED_ELEMENT(SpeedTestStatus)
} // namespace SpeedTestStatusEnums

namespace SpeedTestProgressEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(SpeedTestProgress)
QML_NAMED_ELEMENT(SpeedTestProgress)
} // namespace SpeedTestProgressEnums
