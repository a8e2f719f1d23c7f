// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_interface_source.h"

/**
 * Hands out readings set by the test, one per adapter in the order given, and
 * records which adapters were read. An adapter is on when its reading is, and
 * connected when it also has a signal.
 */
class FakeInterfaceSource : public WiFiInterfaceSource
{
public:
    explicit FakeInterfaceSource(QList<WiFiInterfaceReading> readings)
        : m_readings(std::move(readings))
    {
    }
    explicit FakeInterfaceSource(std::optional<WiFiInterfaceReading> reading = std::nullopt)
        : FakeInterfaceSource(reading ? QList{*reading} : QList<WiFiInterfaceReading>{})
    {
    }

    [[nodiscard]] QList<WiFiAdapterState> adapters() override
    {
        QList<WiFiAdapterState> adapters;
        for (const WiFiInterfaceReading &reading : std::as_const(m_readings)) {
            adapters.append(WiFiAdapterState{reading.interfaceName.value_or(QString()), reading.powerOn,
                                             reading.powerOn && reading.rssiValue != 0});
        }
        return adapters;
    }

    [[nodiscard]] std::optional<WiFiInterfaceReading> read(const QString &interfaceName) override
    {
        m_readNames.append(interfaceName);
        for (const WiFiInterfaceReading &reading : std::as_const(m_readings)) {
            if (reading.interfaceName.value_or(QString()) == interfaceName)
                return reading;
        }
        return std::nullopt;
    }

    /** The adapters read, by name, in order. */
    [[nodiscard]] const QStringList &readNames() const { return m_readNames; }

private:
    QList<WiFiInterfaceReading> m_readings;
    QStringList m_readNames;
};
