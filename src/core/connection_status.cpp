// SPDX-License-Identifier: MIT
#include "connection_status.h"

#include "raw_values.h"

namespace {

constexpr RawValue<ConnectionStatus> rawValues[] = {
    {ConnectionStatus::Excellent, u"excellent"},
    {ConnectionStatus::Good, u"good"},
    {ConnectionStatus::Fair, u"fair"},
    {ConnectionStatus::Poor, u"poor"},
    {ConnectionStatus::Offline, u"offline"},
};

} // namespace

QString rawValue(ConnectionStatus status)
{
    return rawValueIn(rawValues, status, u"offline");
}

std::optional<ConnectionStatus> connectionStatusFromRawValue(QStringView text)
{
    return valueOfRawText(rawValues, text);
}
