// SPDX-License-Identifier: MIT
// Pelorin as a native Wayland client under a headless weston: the executable starts and stays up,
// and the panel opens (the compositor exposes it) on start and again on a later activation.
// Exits with 77 (skipped) when weston or Qt's Wayland plugin is missing; under CI=true that fails.
#include "desktop_session.h"
#include "panel_window.h"
#include "preferences_store.h"
#include "quick_items.h"
#include "required_tools.h"
#include "rig_process.h"
#include "wifi_monitor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
constexpr int skipExitCode = 77;
} // namespace

class WaylandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsAsANativeWaylandClient()
    {
        QCOMPARE(QGuiApplication::platformName(), u"wayland"_s);
    }

    void theExecutableStartsAndStaysUp()
    {
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, config.path());
        QProcess app;
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(PELORIN_EXECUTABLE), {u"--demo"_s});
        QVERIFY(app.waitForStarted());
        // Long enough for the QML to load and the first frame to go out.
        QTest::qWait(3000);
        const QByteArray errors = app.readAllStandardError();
        QVERIFY2(app.state() == QProcess::Running, errors.constData());
        QVERIFY2(!errors.contains("wl_display") && !errors.contains("Could not load the Qt platform plugin"), errors.constData());
        app.terminate();
        QVERIFY(app.waitForFinished(10000));
        QCOMPARE(app.exitCode(), 0);
    }

    void panelOpensOnStartAndOnActivation()
    {
        DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live,
                                                     .preferencesStore = std::make_shared<InMemoryPreferencesStore>()});
        PanelWindow &panel = session.panel();
        // No tray watcher on this bare compositor: the panel opens as a window right away.
        QVERIFY(!session.trayIcon());
        QTRY_VERIFY_WITH_TIMEOUT(panel.isExposed(), 10000);
        QTRY_COMPARE(findItem(panel.contentView(), u"networkName"_s)->property("text").toString(), u"Demo Network"_s);
        QTest::qWait(900);
        const QString screenshots = QDir(QStringLiteral(PELORIN_SCREENSHOT_DIR)).absolutePath();
        QDir().mkpath(screenshots);
        const QImage frame = panel.grabWindow();
        QCOMPARE(frame.width(), int(panel.contentView()->implicitWidth() * panel.devicePixelRatio()));
        QVERIFY(frame.save(screenshots + u"/panel-wayland.png"_s));

        panel.hide();
        QTRY_VERIFY(!panel.isExposed());
        session.openPanel();
        QTRY_VERIFY_WITH_TIMEOUT(panel.isExposed(), 10000);
    }
};

int main(int argc, char *argv[])
{
    const bool ci = isContinuousIntegration();
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + u"/platforms/libqwayland-generic.so"_s;
    QString missing = missingTool(u"weston"_s, u"weston"_s);
    if (missing.isEmpty() && !QFile::exists(plugin))
        missing = u"Qt's Wayland platform plugin is not installed (package qt6-wayland, which scripts/test installs)"_s;
    if (!missing.isEmpty()) {
        std::printf("%s: %s\n", ci ? "FAIL" : "SKIP", qPrintable(missing));
        return ci ? 1 : skipExitCode;
    }

    // A private runtime directory holds the compositor's socket.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::string socket = "pelorin-wayland-" + std::to_string(getpid());
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    RigProcess weston;
    if (!weston.start({"weston", "--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0",
                       "--width=1280", "--height=800", "--no-config"})) {
        std::printf("FAIL: weston is installed but could not be started\n");
        return 1;
    }
    const QString socketPath = runtime.filePath(QString::fromStdString(socket));
    for (int waited = 0; waited < 100 && !QFile::exists(socketPath); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!weston.isRunning() || !QFile::exists(socketPath)) {
        std::printf("FAIL: weston did not come up on %s\n", socket.c_str());
        return 1;
    }
    setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    unsetenv("DISPLAY");

    QApplication application(argc, argv);
    QApplication::setOrganizationName(u"Pelorin"_s);
    QApplication::setApplicationName(u"pelorin"_s);
    WaylandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
