// SPDX-License-Identifier: MIT
#include "connection_status.h"

#include <array>

namespace {
constexpr std::array allStatuses = {
    ConnectionStatus::Excellent, ConnectionStatus::Good, ConnectionStatus::Fair,
    ConnectionStatus::Poor, ConnectionStatus::Offline,
};
} // namespace

QString rawValue(ConnectionStatus status)
{
    switch (status) {
    case ConnectionStatus::Excellent:
        return QStringLiteral("excellent");
    case ConnectionStatus::Good:
        return QStringLiteral("good");
    case ConnectionStatus::Fair:
        return QStringLiteral("fair");
    case ConnectionStatus::Poor:
        return QStringLiteral("poor");
    case ConnectionStatus::Offline:
        break;
    }
    return QStringLiteral("offline");
}

std::optional<ConnectionStatus> connectionStatusFromRawValue(QStringView text)
{
    for (ConnectionStatus status : allStatuses) {
        if (rawValue(status) == text)
            return status;
    }
    return std::nullopt;
}
