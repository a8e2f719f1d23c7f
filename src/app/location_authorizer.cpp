// SPDX-License-Identifier: MIT
#include "location_authorizer.h"

#include "string_table.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString locationPermissionText(int status)
{
    switch (LocationAuthorizationStatus(status)) {
    case LocationAuthorizationStatus::NotDetermined:
        return Strings::text(Strings::permissionNotDetermined);
    case LocationAuthorizationStatus::Restricted:
    case LocationAuthorizationStatus::Denied:
        return Strings::text(Strings::permissionDenied);
    case LocationAuthorizationStatus::AuthorizedAlways:
    case LocationAuthorizationStatus::AuthorizedWhenInUse:
        return Strings::text(Strings::permissionEnabled);
    }
    return Strings::text(Strings::permissionUnknown);
}

QString locationButtonTitle(int status)
{
    switch (LocationAuthorizationStatus(status)) {
    case LocationAuthorizationStatus::NotDetermined:
    case LocationAuthorizationStatus::Restricted:
    case LocationAuthorizationStatus::Denied:
        return Strings::text(Strings::locationRequestAccess);
    case LocationAuthorizationStatus::AuthorizedAlways:
    case LocationAuthorizationStatus::AuthorizedWhenInUse:
        return Strings::text(Strings::locationRevokeAccess);
    }
    return Strings::text(Strings::locationCheckAccess);
}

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

LocationAuthorizer::LocationAuthorizer(QObject *parent)
    : LocationAuthorizer(std::make_unique<AlwaysAuthorizedLocationSource>(),
                         locationSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                                                 [](const QString &name) { return QStandardPaths::findExecutable(name); }),
                         [](const SettingsCommand &command) { return QProcess::startDetached(command.program, command.arguments); },
                         parent)
{
}

LocationAuthorizer::LocationAuthorizer(std::unique_ptr<LocationPermissionSource> source,
                                       std::optional<SettingsCommand> settingsCommand, Launcher launcher, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_settingsCommand(std::move(settingsCommand))
    , m_launcher(std::move(launcher))
{
    m_status = m_source->currentStatus();
    m_source->onStatusChanged = [this] { refreshStatus(); };
}

LocationAuthorizer::~LocationAuthorizer()
{
    m_source->onStatusChanged = nullptr;
}

void LocationAuthorizer::refreshStatus()
{
    m_status = m_source->currentStatus();
    Q_EMIT statusChanged();
}

void LocationAuthorizer::requestAccess()
{
    // Decide on the platform's status now: it may have changed outside Pelorin.
    if (m_source->currentStatus() == int(LocationAuthorizationStatus::NotDetermined)) {
        m_source->requestWhenInUse();
        return;
    }
    openLocationSettings();
}

void LocationAuthorizer::openLocationSettings()
{
    if (m_settingsCommand && m_launcher && m_launcher(*m_settingsCommand))
        return;
    refreshStatus();
}
