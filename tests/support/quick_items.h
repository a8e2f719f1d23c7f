// SPDX-License-Identifier: MIT
#pragma once

#include <QQuickItem>
#include <QString>

/** The first item named `objectName` below `root` in the visual tree, depth first; null when there is none. */
inline QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    if (!root)
        return nullptr;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == objectName)
            return child;
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}
