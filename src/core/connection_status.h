// SPDX-License-Identifier: MIT
#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

/** How a link is classified; the order is the case number 0 to 4. */
enum class ConnectionStatus {
    Excellent,
    Good,
    Fair,
    Poor,
    Offline,
};

/** "excellent", "good", "fair", "poor" or "offline". */
[[nodiscard]] QString rawValue(ConnectionStatus status);
[[nodiscard]] std::optional<ConnectionStatus> connectionStatusFromRawValue(QStringView text);

[[nodiscard]] inline size_t qHash(ConnectionStatus status, size_t seed = 0) noexcept
{
    return ::qHash(int(status), seed);
}
