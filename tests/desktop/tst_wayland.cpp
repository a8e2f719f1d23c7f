// SPDX-License-Identifier: MIT
// Pelorin as a native Wayland client under a headless weston, a compositor without a seat: the
// executable starts, draws its panel and stays up, the panel opens on start and again on a later
// activation, and the input method follows the seat (Qt's compose module only where there is none).
// Exits with 77 (skipped) when weston or Qt's Wayland plugin is missing; under CI=true that fails.
#include "desktop_session.h"
#include "panel_window.h"
#include "preferences_store.h"
#include "quick_items.h"
#include "required_tools.h"
#include "rig_process.h"
#include "wayland_input_method.h"
#include "wifi_monitor.h"

#include <QApplication>
#include <QDeadlineTimer>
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
/** Generous: the machine may be busy with builds; waits end as soon as the thing is there. */
constexpr int comeUpMS = 60000;

/** Waits until `path` exists while `process` runs. */
bool waitForFile(const RigProcess &process, const QString &path)
{
    const QDeadlineTimer deadline(comeUpMS);
    while (!QFile::exists(path) && process.isRunning() && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return QFile::exists(path) && process.isRunning();
}

/** A private weston on `socket` in XDG_RUNTIME_DIR, started with the rest of `arguments`. */
bool startWeston(RigProcess &weston, const std::string &socket, std::vector<std::string> arguments)
{
    const QDir runtime(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    // Its log goes beside the socket, out of the test's output.
    const std::string log = runtime.filePath(QString::fromStdString(socket + ".log")).toStdString();
    arguments.insert(arguments.begin(), {"weston", "--socket=" + socket, "--log=" + log, "--idle-time=0", "--no-config"});
    return weston.start(arguments) && waitForFile(weston, runtime.filePath(QString::fromStdString(socket)));
}

/** Restores an environment variable when it goes. */
class ScopedVariable
{
public:
    explicit ScopedVariable(const char *name)
        : m_name(name)
        , m_isSet(qEnvironmentVariableIsSet(name))
        , m_value(qgetenv(name))
    {
    }
    ~ScopedVariable()
    {
        if (m_isSet)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_isSet;
    QByteArray m_value;
};

} // namespace

class WaylandTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsAsANativeWaylandClient()
    {
        QCOMPARE(QGuiApplication::platformName(), u"wayland"_s);
    }

    void inputMethodFollowsTheSeat_data()
    {
        QTest::addColumn<bool>("isNestedInX");
        QTest::addColumn<std::optional<bool>>("hasSeat");
        QTest::addColumn<QByteArray>("inputMethod");
        QTest::addRow("headless weston: no seat, compose") << false << std::optional<bool>(false) << "compose"_ba;
        QTest::addRow("weston in an X server: a seat, Qt's own choice") << true << std::optional<bool>(true) << QByteArray();
    }
    void inputMethodFollowsTheSeat()
    {
        QFETCH(bool, isNestedInX);
        QFETCH(std::optional<bool>, hasSeat);
        QFETCH(QByteArray, inputMethod);

        RigProcess xvfb;
        RigProcess nestedWeston;
        QByteArray display = qgetenv("WAYLAND_DISPLAY");
        if (isNestedInX) {
            // weston's X11 backend makes a seat of the X server's keyboard and pointer.
            PELORIN_REQUIRE_TOOL(u"Xvfb"_s, u"xvfb"_s);
            int number = 500 + int(getpid() % 400);
            while (QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(number)) || QFile::exists(u"/tmp/.X%1-lock"_s.arg(number)))
                ++number;
            const std::string xDisplay = ":" + std::to_string(number);
            QVERIFY(xvfb.start({"Xvfb", xDisplay, "-screen", "0", "1280x800x24", "-nolisten", "tcp"}));
            QVERIFY2(waitForFile(xvfb, u"/tmp/.X11-unix/X%1"_s.arg(number)), "Xvfb did not come up");
            const std::string socket = "pelorin-wayland-seat-" + std::to_string(getpid());
            setenv("DISPLAY", xDisplay.c_str(), 1);
            const bool isUp = startWeston(nestedWeston, socket, {"--backend=x11-backend.so", "--use-pixman"});
            unsetenv("DISPLAY");
            QVERIFY2(isUp, "weston on the X11 backend did not come up");
            display = QByteArray::fromStdString(socket);
        }
        QCOMPARE(waylandDisplayHasSeat(display), hasSeat);

        ScopedVariable restoredDisplay("WAYLAND_DISPLAY");
        ScopedVariable restoredInputMethod("QT_IM_MODULE");
        qputenv("WAYLAND_DISPLAY", display);
        qunsetenv("QT_IM_MODULE");
        chooseInputMethodForWaylandDisplay();
        QCOMPARE(qgetenv("QT_IM_MODULE"), inputMethod);
    }

    void anUnreachableDisplayIsNoAnswer()
    {
        QCOMPARE(waylandDisplayHasSeat("pelorin-no-such-display"_ba), std::nullopt);
    }

    void theExecutableDrawsItsPanelAndStaysUp()
    {
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, config.path());
        // The app must make its own choice, as it does when started from a seatless session.
        environment.remove(u"QT_IM_MODULE"_s);
        // The protocol trace shows the panel's first frame reach the compositor.
        environment.insert(u"WAYLAND_DEBUG"_s, u"client"_s);
        QProcess app;
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(PELORIN_EXECUTABLE), {u"--demo"_s});
        QVERIFY(app.waitForStarted());
        QByteArray errors;
        const auto hasDrawn = [&] { return errors.contains(".attach(wl_buffer@"); };
        const QDeadlineTimer deadline(comeUpMS);
        while (!hasDrawn() && app.state() == QProcess::Running && !deadline.hasExpired()) {
            app.waitForReadyRead(200);
            errors += app.readAllStandardError();
        }
        if (app.state() != QProcess::Running)
            errors += u"\n(the app ended before its first frame: exit status %1, code %2)"_s.arg(app.exitStatus())
                          .arg(app.exitCode())
                          .toUtf8();
        QVERIFY2(hasDrawn(), errors.right(4000).constData());
        // Still up a moment after its first frame: the next frames and the first refresh went well.
        QTest::qWait(1500);
        errors += app.readAllStandardError();
        QVERIFY2(app.state() == QProcess::Running, errors.right(4000).constData());
        QVERIFY2(!errors.contains("Failed to create wl_display") && !errors.contains("Could not load the Qt platform plugin"),
                 errors.right(4000).constData());
        app.terminate();
        QVERIFY(app.waitForFinished(comeUpMS));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }

    void panelOpensOnStartAndOnActivation()
    {
        DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live,
                                                     .preferencesStore = std::make_shared<InMemoryPreferencesStore>()});
        PanelWindow &panel = session.panel();
        // No tray watcher on this bare compositor: the panel opens as a window right away.
        QVERIFY(!session.trayIcon());
        QTRY_VERIFY_WITH_TIMEOUT(panel.isExposed(), comeUpMS);
        QTRY_COMPARE_WITH_TIMEOUT(findItem(panel.contentView(), u"networkName"_s)->property("text").toString(),
                                  u"Demo Network"_s, comeUpMS);
        QTest::qWait(900);
        const QString screenshots = QDir(QStringLiteral(PELORIN_SCREENSHOT_DIR)).absolutePath();
        QDir().mkpath(screenshots);
        const QImage frame = panel.grabWindow();
        QCOMPARE(frame.width(), int(panel.contentView()->implicitWidth() * panel.devicePixelRatio()));
        QVERIFY(frame.save(screenshots + u"/panel-wayland.png"_s));

        panel.hide();
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isExposed(), comeUpMS);
        session.openPanel();
        QTRY_VERIFY_WITH_TIMEOUT(panel.isExposed(), comeUpMS);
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

    // A private runtime directory holds the compositors' sockets.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::string socket = "pelorin-wayland-" + std::to_string(getpid());
    setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    unsetenv("DISPLAY");
    RigProcess weston;
    if (!startWeston(weston, socket, {"--backend=headless-backend.so", "--width=1280", "--height=800"})) {
        std::printf("FAIL: weston is installed but did not come up on %s\n", socket.c_str());
        return 1;
    }
    setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    // As the app starts: its own input-method choice, made before Qt connects.
    unsetenv("QT_IM_MODULE");
    chooseInputMethodForWaylandDisplay();

    QApplication application(argc, argv);
    QApplication::setOrganizationName(u"Pelorin"_s);
    QApplication::setApplicationName(u"pelorin"_s);
    WaylandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
