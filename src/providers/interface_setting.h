// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QSettings;

/**
 * The Wi-Fi adapter the user pinned in the preferences file, `name=` in its
 * [interface] group (for example wlan1), or empty to let Pelorin choose:
 * the connected adapter, else the first that is on, else the first.
 */
[[nodiscard]] QString pinnedInterfaceSetting(const QSettings &settings);
