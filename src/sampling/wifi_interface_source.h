// SPDX-License-Identifier: MIT
#pragma once

#include "wifi_adapter.h"
#include "wifi_interface_reading.h"

#include <QList>

#include <optional>

/**
 * Where the sampler reads the link from: the platform's Wi-Fi stack, or a
 * fake in tests. Both calls are cheap and synchronous, and made on one thread
 * at a time; each looks afresh, so an adapter plugged in later is found.
 */
class WiFiInterfaceSource
{
public:
    virtual ~WiFiInterfaceSource() = default;

    /** The computer's Wi-Fi adapters as they are now, in the system's order; empty when it has none. */
    [[nodiscard]] virtual QList<WiFiAdapterState> adapters() = 0;
    /** One reading of the adapter named `interfaceName`, or nothing when it is gone. */
    [[nodiscard]] virtual std::optional<WiFiInterfaceReading> read(const QString &interfaceName) = 0;
};
