// SPDX-License-Identifier: MIT
#include "required_tools.h"

#include <QStandardPaths>

bool isContinuousIntegration()
{
    return qEnvironmentVariable("CI") == QLatin1StringView("true");
}

QString missingTool(const QString &tool, const QString &package)
{
    if (!QStandardPaths::findExecutable(tool).isEmpty())
        return {};
    return QStringLiteral("%1 is not installed (package %2, which scripts/test installs)").arg(tool, package);
}
