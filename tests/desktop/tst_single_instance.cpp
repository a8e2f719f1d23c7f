// SPDX-License-Identifier: MIT
// One tray app per session, over a private D-Bus session bus: a second start opens the first one's
// panel and exits 0, a crashed or hung owner never keeps the user from the app, and the commands run
// beside it.
#include "app_identity.h"
#include "desktop_session.h"
#include "panel_window.h"
#include "preferences_store.h"
#include "required_tools.h"
#include "single_instance.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QString demoName = AppIdentity::demoServiceName();

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private:
    QProcess m_busDaemon;
    QString m_busAddress;
    QTemporaryDir m_config;
    int m_connections = 0;

    /** A fresh connection to the private bus, as another process would have. */
    QDBusConnection connectToBus()
    {
        return QDBusConnection::connectToBus(m_busAddress, u"pelorin-test-%1"_s.arg(++m_connections));
    }

    /** `pelorin` with these arguments, on the private bus, offscreen, with its own config. */
    void startApp(QProcess &app, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_busAddress);
        environment.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QStringLiteral(PELORIN_EXECUTABLE), arguments);
    }

    /** Waits (keeping our own bus objects served) until `app` ends; false when it is still running. */
    static bool waitForEnd(QProcess &app, int timeoutMS = 15000)
    {
        QDeadlineTimer deadline(timeoutMS);
        while (app.state() != QProcess::NotRunning && !deadline.hasExpired())
            QTest::qWait(20);
        return app.state() == QProcess::NotRunning;
    }

    [[nodiscard]] bool isOwned(const QString &name) { return connectToBus().interface()->isServiceRegistered(name); }

private Q_SLOTS:
    void initTestCase()
    {
        PELORIN_REQUIRE_TOOL(u"dbus-daemon"_s, u"dbus-daemon"_s);
        m_busDaemon.start(u"dbus-daemon"_s, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s});
        QVERIFY(m_busDaemon.waitForStarted());
        QTRY_VERIFY(m_busDaemon.canReadLine());
        m_busAddress = QString::fromUtf8(m_busDaemon.readLine()).trimmed();
        QVERIFY(connectToBus().isConnected());
    }

    void cleanupTestCase()
    {
        m_busDaemon.terminate();
        m_busDaemon.waitForFinished();
    }

    void secondStartOpensTheRunningPanelAndExits()
    {
        // The running app: this process, wired as the real start wires it.
        DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live,
                                                     .preferencesStore = std::make_shared<InMemoryPreferencesStore>()});
        SingleInstance instance(demoName, connectToBus());
        QCOMPARE(instance.claim(), SingleInstance::Role::Primary);
        connect(&instance, &SingleInstance::activationRequested, &session, &DesktopSession::openPanel);
        session.panel().hide();

        QProcess second;
        startApp(second, {u"--demo"_s});
        QVERIFY(waitForEnd(second));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY(session.panel().isVisible());
        QVERIFY(isOwned(demoName));

        // A start of the real app is not a start of the demo: that name is free to take.
        QVERIFY(!isOwned(AppIdentity::applicationId()));
    }

    void commandsRunBesideTheApp()
    {
        QProcess app;
        startApp(app, {u"--demo"_s});
        QTRY_VERIFY_WITH_TIMEOUT(isOwned(demoName), 15000);

        QProcess command;
        startApp(command, {u"profiles"_s, u"--json"_s});
        QVERIFY(waitForEnd(command));
        QCOMPARE(command.exitCode(), 0);
        QVERIFY(command.readAllStandardOutput().contains("\"version\""));
        QCOMPARE(app.state(), QProcess::Running);

        app.terminate();
        QVERIFY(waitForEnd(app));
    }

    void ownerThatCrashedOrHangsNeverBlocksANewStart_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<SingleInstance::Role>("expectedRole");
        // The bus drops a dead connection's names: the next start owns the name.
        QTest::addRow("crashed owner") << SIGKILL << SingleInstance::Role::Primary;
        // A stopped owner still holds the name but never answers: start anyway, after the wait.
        QTest::addRow("hung owner") << SIGSTOP << SingleInstance::Role::Unguarded;
    }

    void ownerThatCrashedOrHangsNeverBlocksANewStart()
    {
        QFETCH(int, signalNumber);
        QFETCH(SingleInstance::Role, expectedRole);
        QProcess first;
        startApp(first, {u"--demo"_s});
        QTRY_VERIFY_WITH_TIMEOUT(isOwned(demoName), 15000);
        ::kill(pid_t(first.processId()), signalNumber);
        if (signalNumber == SIGKILL)
            QVERIFY(waitForEnd(first));

        SingleInstance next(demoName, connectToBus());
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(next.claim(), expectedRole);
        QVERIFY(waited.elapsed() < SingleInstance::activationTimeoutMS + 2000);

        if (signalNumber == SIGSTOP) {
            ::kill(pid_t(first.processId()), SIGCONT);
            first.terminate();
            QVERIFY(waitForEnd(first));
        }
    }

    void objectPathFollowsTheName()
    {
        QCOMPARE(SingleInstance::objectPath(u"org.pelorin.Pelorin"_s), u"/org/pelorin/Pelorin"_s);
        QCOMPARE(SingleInstance::objectPath(u"org.pelorin.Pelorin.Demo"_s), u"/org/pelorin/Pelorin/Demo"_s);
    }

    void noSessionBusRunsUnguarded()
    {
        SingleInstance instance(demoName, QDBusConnection::connectToBus(u"unix:path=/nonexistent/bus"_s, u"none"_s));
        QCOMPARE(instance.claim(), SingleInstance::Role::Unguarded);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
