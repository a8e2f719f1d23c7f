// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_interface_source.h"

/** Hands out a reading set by the test, and counts how often it was read. */
class FakeInterfaceSource : public WiFiInterfaceSource
{
public:
    explicit FakeInterfaceSource(std::optional<WiFiInterfaceReading> reading = std::nullopt)
        : m_reading(std::move(reading))
    {
    }

    [[nodiscard]] std::optional<WiFiInterfaceReading> read() override
    {
        ++m_readCount;
        return m_reading;
    }

    [[nodiscard]] int readCount() const { return m_readCount; }

private:
    std::optional<WiFiInterfaceReading> m_reading;
    int m_readCount = 0;
};
