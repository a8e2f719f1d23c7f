// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

/**
 * The five authorisation states that reveal, or hide, the network's name.
 * The namespace gives the views their names: `LocationAuthorizationStatus.Denied`.
 */
namespace LocationAuthorizationStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(LocationAuthorizationStatus)

enum class LocationAuthorizationStatus : int {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    AuthorizedAlways = 3,
    AuthorizedWhenInUse = 4,
};
Q_ENUM_NS(LocationAuthorizationStatus)

} // namespace LocationAuthorizationStatuses

using LocationAuthorizationStatuses::LocationAuthorizationStatus;

/** The sentence that explains a status (any other number reads as unknown). */
[[nodiscard]] QString locationPermissionText(int status);
/** The title of the button that acts on a status. */
[[nodiscard]] QString locationButtonTitle(int status);
/** Restricted or denied: the footer then offers its link to ask again. */
[[nodiscard]] bool isLocationAccessRefused(int status);

/**
 * Where the desktop's permission state comes from. A platform with a real
 * permission model asks its service here and reports changes; Linux shows
 * network names to every process, so its source is always authorised.
 */
class LocationPermissionSource
{
public:
    virtual ~LocationPermissionSource() = default;
    /** The status as the platform sees it now. */
    [[nodiscard]] virtual int currentStatus() const = 0;
    /** Asks the user for access while in use; the answer arrives through the change handler. */
    virtual void requestWhenInUse() = 0;
    /** Called with nothing when the platform's status changes. */
    std::function<void()> onStatusChanged;
};

/** Linux: no permission stands between a process and the network's name. */
class AlwaysAuthorizedLocationSource final : public LocationPermissionSource
{
public:
    [[nodiscard]] int currentStatus() const override { return int(LocationAuthorizationStatus::AuthorizedAlways); }
    void requestWhenInUse() override {}
};

/** A program and its arguments, started detached. */
struct SettingsCommand
{
    QString program;
    QStringList arguments;

    friend bool operator==(const SettingsCommand &, const SettingsCommand &) = default;
};

/**
 * Tracks whether Pelorin may see the network's name, asks for it, and opens
 * the desktop's privacy settings when asking is no longer possible. Main
 * thread only.
 */
class LocationAuthorizer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app hands its one authorizer to the panel.")
    /** A LocationAuthorizationStatus by its number; a platform may report one Pelorin does not know. */
    Q_PROPERTY(int status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString permissionText READ permissionText NOTIFY statusChanged)
    Q_PROPERTY(QString buttonTitle READ buttonTitle NOTIFY statusChanged)
    Q_PROPERTY(bool isRefused READ isRefused NOTIFY statusChanged)

public:
    /** Starts a detached process; returns whether it started. */
    using Launcher = std::function<bool(const SettingsCommand &)>;

    /** The desktop app passes this machine's (`makeLocationAuthorizer`), tests a fake source. */
    LocationAuthorizer(std::unique_ptr<LocationPermissionSource> source, std::optional<SettingsCommand> settingsCommand,
                       Launcher launcher, QObject *parent = nullptr);
    ~LocationAuthorizer() override;

    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] QString permissionText() const { return locationPermissionText(m_status); }
    [[nodiscard]] QString buttonTitle() const { return locationButtonTitle(m_status); }
    [[nodiscard]] bool isRefused() const { return isLocationAccessRefused(m_status); }

    /** Asks for access the first time; afterwards opens the settings where access is changed. */
    Q_INVOKABLE void requestAccess();
    /** Opens the location privacy settings; without a known page, re-reads the status instead. */
    Q_INVOKABLE void openLocationSettings();

Q_SIGNALS:
    void statusChanged();

private:
    void refreshStatus();

    std::unique_ptr<LocationPermissionSource> m_source;
    std::optional<SettingsCommand> m_settingsCommand;
    Launcher m_launcher;
    int m_status = int(LocationAuthorizationStatus::NotDetermined);
};
