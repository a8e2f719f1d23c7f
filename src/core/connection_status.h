// SPDX-License-Identifier: MIT
#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QString>

#include <optional>

/**
 * How a link is classified. The namespace gives the enumeration its
 * meta-object for the views; everyone else writes `ConnectionStatus`.
 */
namespace ConnectionStatuses {
Q_NAMESPACE

/** The order is the case number 0 to 4. */
enum class ConnectionStatus {
    Excellent,
    Good,
    Fair,
    Poor,
    Offline,
};
Q_ENUM_NS(ConnectionStatus)

/** "excellent", "good", "fair", "poor" or "offline": how scripts and the stored records name it. */
[[nodiscard]] QString label(ConnectionStatus status);

[[nodiscard]] inline size_t qHash(ConnectionStatus status, size_t seed = 0) noexcept
{
    return ::qHash(int(status), seed);
}

} // namespace ConnectionStatuses

using ConnectionStatuses::ConnectionStatus;

[[nodiscard]] std::optional<ConnectionStatus> connectionStatusFromLabel(QStringView text);
