// SPDX-License-Identifier: MIT
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

/**
 * Keeps Pelorin to one tray app per desktop session. The first start owns
 * the application id on the session bus and serves the standard
 * org.freedesktop.Application interface there; a later start asks it to
 * activate (open its panel) and leaves. The bus frees the name when its
 * owner's connection ends, so a crashed app never blocks the next start.
 */
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        /** This process owns the name: it runs the app and answers activations. */
        Primary,
        /** Another process owns the name and was asked to open its panel. */
        ActivatedOther,
        /** No session bus, or the owner did not answer: run without the guard. */
        Unguarded,
    };

    /** How long a later start waits for the running app to answer. */
    static constexpr int activationTimeoutMS = 5000;

    SingleInstance(QString serviceName, QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~SingleInstance() override;

    /** Takes the name or hands the start over to its owner; call once. */
    Role claim();

    [[nodiscard]] QString serviceName() const { return m_serviceName; }
    /** The object path that goes with the name (dots become slashes). */
    [[nodiscard]] static QString objectPath(const QString &serviceName);

Q_SIGNALS:
    /** A later start (or a desktop launcher over D-Bus) wants the panel open. */
    void activationRequested(const QVariantMap &platformData);

private:
    bool activateOwner();

    QString m_serviceName;
    QDBusConnection m_bus;
    bool m_ownsName = false;
};
