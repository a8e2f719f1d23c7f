// SPDX-License-Identifier: MIT
#include "demo_preferences.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

// Joins the user's generic configuration directory with a fixed relative file name; nothing is
// created or opened.
QString demoPreferencesPath()
{
    const QString configRoot = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(configRoot).filePath(u"Pelorin/pelorin-demo.conf"_s);
}
