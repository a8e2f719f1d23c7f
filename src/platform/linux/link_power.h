// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/** Whether a network interface is administratively up; nothing when it cannot be asked. */
[[nodiscard]] std::optional<bool> isInterfaceUp(const QString &interfaceName);

/** The rfkill switches of a wireless interface's radio: <sysfsRoot>/class/net/<name>/phy80211/rfkill*. */
[[nodiscard]] QStringList rfkillSwitches(const QString &interfaceName, const QString &sysfsRoot = QStringLiteral("/sys"));

/** Whether any of these rfkill switches blocks its radio, by software or by a hardware switch. */
[[nodiscard]] bool isAnySwitchBlocking(const QStringList &rfkillSwitches);

/** Whether rfkill blocks the radio behind a wireless interface; a radio without a switch is never blocked. */
[[nodiscard]] bool isRadioBlocked(const QString &interfaceName, const QString &sysfsRoot = QStringLiteral("/sys"));
