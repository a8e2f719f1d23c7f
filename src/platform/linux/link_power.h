// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

/** Whether a network interface is administratively up; nothing when it cannot be asked. */
[[nodiscard]] std::optional<bool> isInterfaceUp(const QString &interfaceName);

/**
 * Whether rfkill blocks the radio behind a wireless interface, by software
 * or by a hardware switch. Reads <sysfsRoot>/class/net/<name>/phy80211/rfkill*;
 * a radio without an rfkill switch is never blocked.
 */
[[nodiscard]] bool isRadioBlocked(const QString &interfaceName, const QString &sysfsRoot = QStringLiteral("/sys"));
