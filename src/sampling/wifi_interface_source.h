// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_interface_reading.h"

#include <optional>

/**
 * Where the sampler reads the link from: the platform's Wi-Fi stack, or a
 * fake in tests. A read is cheap and synchronous; it is called on one thread
 * at a time.
 */
class WiFiInterfaceSource
{
public:
    virtual ~WiFiInterfaceSource() = default;

    /** The default Wi-Fi interface as it is now, or nothing when there is none. */
    [[nodiscard]] virtual std::optional<WiFiInterfaceReading> read() = 0;
};
