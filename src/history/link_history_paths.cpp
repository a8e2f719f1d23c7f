// SPDX-License-Identifier: MIT
#include "link_history_paths.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Builds the paths of the two history files under the generic data directory, without creating
// anything on disk, and turns a stored retention setting into a whole number of days.
QString dataFile(const QString &name)
{
    const QString dataRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(dataRoot).filePath(u"pelorin/"_s + name);
}

} // namespace

QString LinkHistoryPaths::userFile()
{
    return dataFile(u"link-history.sqlite"_s);
}

QString LinkHistoryPaths::demoFile()
{
    return dataFile(u"link-history-demo.sqlite"_s);
}

int LinkHistoryPaths::retentionDays(std::optional<double> stored)
{
    if (!stored || !std::isfinite(*stored))
        return defaultRetentionDays;
    // Rounded, then clamped as a double, then cast: 0.4 becomes 0 and then 1, and 1e12 becomes 365
    // before the cast to an int that could not hold it.
    return int(std::clamp(std::round(*stored), double(minimumRetentionDays), double(maximumRetentionDays)));
}
