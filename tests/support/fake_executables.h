// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

/** Shell scripts in a temporary folder, standing in for the system's tools. */
class FakeExecutables
{
public:
    /** Writes `body` as a /bin/sh script named `name`; executable unless told otherwise. */
    QString add(const QString &name, const QByteArray &body, bool isExecutable = true)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write("#!/bin/sh\n" + body + '\n');
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (isExecutable)
            permissions |= QFile::ExeOwner;
        file.setPermissions(permissions);
        return path;
    }

    [[nodiscard]] QString path(const QString &name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};
