// SPDX-License-Identifier: MIT
#pragma once

#include "start_at_login_setting.h"

#include <QFileSystemWatcher>
#include <QString>
#include <QStringList>

/**
 * Starting Pelorin at login, through the desktop's XDG autostart directory:
 * the entry is $XDG_CONFIG_HOME/autostart/<application id>.desktop. The
 * state is read from the files every time, so it is right after the user
 * (or another tool) changes them by hand; a directory watch tells when.
 *
 * An entry counts when it is not Hidden and not switched off the GNOME way
 * (X-GNOME-Autostart-enabled=false). An entry of the same name in a system
 * directory ($XDG_CONFIG_DIRS/autostart) counts too; turning it off then
 * writes a Hidden user entry over it, as the XDG Autostart specification asks, instead of
 * removing a file that is not ours.
 */
class AutostartEntry : public StartAtLoginSetting
{
    Q_OBJECT

public:
    /** `command` is what the entry runs (the Exec line, already quoted). */
    AutostartEntry(QString applicationId, QString command, QObject *parent = nullptr);

    /** Whether Pelorin starts at login, as the files say now. */
    [[nodiscard]] bool isEnabled() const override;
    /** Writes or removes the entry; false (after a warning) when the file cannot be written. */
    bool write(bool enabled);
    void setEnabled(bool enabled) override { write(enabled); }

    /** The user's entry: $XDG_CONFIG_HOME/autostart/<id>.desktop. */
    [[nodiscard]] QString userEntryPath() const;
    /** The system directories' entries of the same name, most important first. */
    [[nodiscard]] QStringList systemEntryPaths() const;

    /** The Exec line that starts this executable: its name when PATH finds it, else its absolute path. */
    [[nodiscard]] static QString commandForThisExecutable();
    /** Quotes one argument of an Exec line as the XDG Desktop Entry specification asks. */
    [[nodiscard]] static QString quoteExecArgument(const QString &argument);
    /** Whether the text of an autostart entry starts the program: not Hidden, not switched off. */
    [[nodiscard]] static bool entryIsActive(const QString &contents);

private:
    [[nodiscard]] QString entryText() const;
    [[nodiscard]] static bool fileIsActive(const QString &path);
    void watchDirectories();

    QString m_applicationId;
    QString m_command;
    QFileSystemWatcher m_watcher;
};
