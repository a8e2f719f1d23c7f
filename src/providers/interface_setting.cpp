// SPDX-License-Identifier: MIT
#include "interface_setting.h"

#include <QSettings>

using namespace Qt::StringLiterals;

// Trims the stored name, so a value of only spaces counts as unset.
QString pinnedInterfaceSetting(const QSettings &settings)
{
    return settings.value(u"interface/name"_s).toString().trimmed();
}
