// SPDX-License-Identifier: MIT
#include "single_instance.h"

#include "app_log.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace {

constexpr auto applicationInterface = "org.freedesktop.Application"_L1;

/** The desktop's standard way to start or raise an app: launchers and a later start both use it. */
class ApplicationAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationAdaptor(SingleInstance *instance)
        : QDBusAbstractAdaptor(instance)
        , m_instance(instance)
    {
    }

public Q_SLOTS:
    void Activate(const QVariantMap &platformData) { Q_EMIT m_instance->activationRequested(platformData); }
    // Pelorin opens no files; opening one means bringing the panel up.
    void Open(const QStringList &, const QVariantMap &platformData) { Activate(platformData); }
    // The desktop entry's actions start a process of their own; any action named here just opens the panel.
    void ActivateAction(const QString &, const QVariantList &, const QVariantMap &platformData) { Activate(platformData); }

private:
    SingleInstance *m_instance;
};

} // namespace

SingleInstance::SingleInstance(QString serviceName, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_serviceName(std::move(serviceName))
    , m_bus(std::move(bus))
{
}

SingleInstance::~SingleInstance()
{
    if (m_ownsName) {
        m_bus.unregisterObject(objectPath(m_serviceName));
        m_bus.unregisterService(m_serviceName);
    }
}

QString SingleInstance::objectPath(const QString &serviceName)
{
    QString path = u'/' + serviceName;
    path.replace(u'.', u'/').replace(u'-', u'_');
    return path;
}

SingleInstance::Role SingleInstance::claim()
{
    if (!m_bus.isConnected()) {
        qCInfo(lcApp) << "no session bus; a second start would run a second app";
        return Role::Unguarded;
    }
    new ApplicationAdaptor(this);
    // The object goes up before the name, so nobody can reach the name without the object.
    if (!m_bus.registerObject(objectPath(m_serviceName), this)) {
        qCWarning(lcApp) << "cannot serve" << objectPath(m_serviceName) << "on the session bus";
        return Role::Unguarded;
    }
    const auto reply = m_bus.interface()->registerService(m_serviceName, QDBusConnectionInterface::DontQueueService,
                                                          QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_ownsName = true;
        return Role::Primary;
    }
    m_bus.unregisterObject(objectPath(m_serviceName));
    if (activateOwner())
        return Role::ActivatedOther;
    // An owner that hangs must not keep the user from the app.
    qCWarning(lcApp) << "the running Pelorin does not answer on" << m_serviceName << "; starting another";
    return Role::Unguarded;
}

bool SingleInstance::activateOwner()
{
    QDBusMessage call = QDBusMessage::createMethodCall(m_serviceName, objectPath(m_serviceName),
                                                       applicationInterface, u"Activate"_s);
    call << QVariantMap();
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, activationTimeoutMS);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qCWarning(lcApp) << "activating the running Pelorin failed:" << reply.errorMessage();
    return false;
}

#include "single_instance.moc"
