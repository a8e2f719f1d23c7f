// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

/**
 * Pelorin's application id, chosen once: the name of its desktop entry,
 * AppStream component and icons, and its name on the session bus.
 */
namespace AppIdentity {

[[nodiscard]] inline QString applicationId()
{
    return QStringLiteral(PELORIN_APP_ID);
}

/** The demo runs beside the real app, so it answers under a name of its own. */
[[nodiscard]] inline QString demoServiceName()
{
    return QStringLiteral(PELORIN_APP_ID ".Demo");
}

} // namespace AppIdentity
