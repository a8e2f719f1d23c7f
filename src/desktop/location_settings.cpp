// SPDX-License-Identifier: MIT
#include "location_settings.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

// Goes through the desktop names in order and returns a command at the first one of the GNOME
// family whose settings program is found. With "ubuntu:GNOME", the first name is skipped and the
// second matches, ignoring case. An empty variable gives no names, hence no command.
std::optional<SettingsCommand> locationSettingsCommand(
    const QString &currentDesktop, const std::function<QString(const QString &)> &findExecutable)
{
    // GNOME and the desktops built on its settings program have a location page.
    static const QStringList gnomeFamily = {u"GNOME"_s, u"Unity"_s, u"Budgie"_s, u"Pantheon"_s};
    const QStringList desktops = currentDesktop.split(u':', Qt::SkipEmptyParts);
    for (const QString &desktop : desktops) {
        if (gnomeFamily.contains(desktop, Qt::CaseInsensitive)) {
            const QString program = findExecutable(u"gnome-control-center"_s);
            if (!program.isEmpty())
                return SettingsCommand{program, {u"location"_s}};
        }
    }
    return std::nullopt;
}

std::unique_ptr<LocationAuthorizer> makeLocationAuthorizer(QObject *parent)
{
    // The settings command is looked up once, here, so the authorizer keeps that result. The
    // launcher starts the program detached, so it can outlive the app, and returns whether it
    // started.
    return std::make_unique<LocationAuthorizer>(
        std::make_unique<AlwaysAuthorizedLocationSource>(),
        locationSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                                [](const QString &name) { return QStandardPaths::findExecutable(name); }),
        [](const SettingsCommand &command) { return QProcess::startDetached(command.program, command.arguments); },
        parent);
}
