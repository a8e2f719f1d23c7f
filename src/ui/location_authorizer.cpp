// SPDX-License-Identifier: MIT
#include "location_authorizer.h"

#include "string_table.h"

// Words a platform location status for the user and chooses what a request for access does.
// LocationAuthorizer owns the source, which must not be null, and keeps its latest status in
// m_status. The source's callback leads to refreshStatus, which reads the status again and
// signals. requestAccess asks through the source while the user has not decided and otherwise goes
// to the settings.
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
    // Reached by numbers outside the enum, which the cast lets through.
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

// An undecided status is not a refusal: the platform can still be asked.
bool isLocationAccessRefused(int status)
{
    return status == int(LocationAuthorizationStatus::Restricted) || status == int(LocationAuthorizationStatus::Denied);
}

LocationAuthorizer::LocationAuthorizer(std::unique_ptr<LocationPermissionSource> source,
                                       std::optional<SettingsCommand> settingsCommand, Launcher launcher, QObject *parent)
    : QObject(parent)
    , m_source(std::move(source))
    , m_settingsCommand(std::move(settingsCommand))
    , m_launcher(std::move(launcher))
{
    // Read here directly, so a status is there from the start without a signal.
    m_status = m_source->currentStatus();
    m_source->onStatusChanged = [this] { refreshStatus(); };
}

LocationAuthorizer::~LocationAuthorizer()
{
    // The callback captures this object, so it must be gone before the members are destroyed.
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
    // Done only when there is a command and a launcher and the launcher reports success. In the
    // other cases the status is read again, so listeners still get a signal.
    if (m_settingsCommand && m_launcher && m_launcher(*m_settingsCommand))
        return;
    refreshStatus();
}
