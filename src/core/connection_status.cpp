// SPDX-License-Identifier: MIT
#include "connection_status.h"

#include "enum_labels.h"

namespace {

constexpr EnumLabel<ConnectionStatus> statusLabels[] = {
    {ConnectionStatus::Excellent, u"excellent"},
    {ConnectionStatus::Good, u"good"},
    {ConnectionStatus::Fair, u"fair"},
    {ConnectionStatus::Poor, u"poor"},
    {ConnectionStatus::Offline, u"offline"},
};

} // namespace

QString ConnectionStatuses::label(ConnectionStatus status)
{
    return labelIn(statusLabels, status, u"offline");
}

std::optional<ConnectionStatus> connectionStatusFromLabel(QStringView text)
{
    return valueOfLabel(statusLabels, text);
}
