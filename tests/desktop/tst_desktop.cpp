// SPDX-License-Identifier: MIT
// The tray app end to end on a real X server: Xvfb, an XEmbed tray (trayer), input from xdotool and
// the clipboard read back with xclip. Exits with 77 (skipped) when any of them is missing or Xvfb
// cannot start.
#include "contrast.h"
#include "desktop_session.h"
#include "tray_icon_look.h"
#include "x11_atoms.h"
#include "fake_locate_server.h"
#include "fixture_tls.h"
#include "ndt7_fixture_server.h"
#include "panel_host.h"
#include "panel_window.h"
#include "quick_items.h"
#include "required_tools.h"
#include "rig_process.h"
#include "tray_icon.h"
#include "value_format.h"
#include "wifi_monitor.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QQuickItem>
#include <QScreen>
#include <QSet>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int skipExitCode = 77;

/** Runs a tool while the event loop keeps going (the tool may talk to this process); returns its output. */
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000))
        return QString();
    QDeadlineTimer deadline(10000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(20);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

void xdotool(const QStringList &arguments)
{
    runTool(u"xdotool"_s, arguments);
}

void clickAt(QPoint global)
{
    xdotool({u"mousemove"_s, u"--sync"_s, QString::number(global.x()), QString::number(global.y()), u"click"_s, u"1"_s});
}

QPoint globalCenter(QQuickItem *item)
{
    const QPointF center = item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2));
    return center.toPoint();
}

/** Visible top-level windows of the class "pelorin" with their geometry. */
QList<QRect> visiblePelorinWindows()
{
    QList<QRect> windows;
    const QString ids = runTool(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--class"_s, u"pelorin"_s});
    for (const QString &id : ids.split(u'\n', Qt::SkipEmptyParts)) {
        const QString shell = runTool(u"xdotool"_s, {u"getwindowgeometry"_s, u"--shell"_s, id});
        QHash<QString, int> values;
        for (const QString &line : shell.split(u'\n')) {
            const auto parts = line.split(u'=');
            if (parts.size() == 2)
                values.insert(parts[0], parts[1].toInt());
        }
        windows.append(QRect(values.value(u"X"_s), values.value(u"Y"_s), values.value(u"WIDTH"_s), values.value(u"HEIGHT"_s)));
    }
    return windows;
}

/**
 * True when `shot` shows a drawn panel rather than an empty window: text, icons
 * and tiles stand out from the background in at least 1% of the pixels, and give
 * it hundreds of colours. An empty window, even over a gradient, has neither.
 */
bool isDrawnPanel(const QImage &shot)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const qint64 pixelCount = qint64(image.width()) * image.height();
    if (pixelCount == 0)
        return false;
    qint64 sum[3] = {};
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            sum[0] += qRed(pixel), sum[1] += qGreen(pixel), sum[2] += qBlue(pixel);
            colours.insert(pixel);
        }
    }
    const int mean[3] = {int(sum[0] / pixelCount), int(sum[1] / pixelCount), int(sum[2] / pixelCount)};
    qint64 standingOut = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int distance = std::max({std::abs(qRed(pixel) - mean[0]), std::abs(qGreen(pixel) - mean[1]),
                                           std::abs(qBlue(pixel) - mean[2])});
            standingOut += distance > 48 ? 1 : 0;
        }
    }
    return colours.size() >= 256 && standingOut * 100 >= pixelCount;
}

QString outputPath(const QString &fileName)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

/** The tray icon's geometry once the tray has embedded it where the icon says it is; empty if it never does. */
QRect embeddedTrayIcon(DesktopSession &session)
{
    QRect icon;
    const bool isEmbedded = QTest::qWaitFor([&] {
        icon = session.trayIcon()->systemTrayIcon().geometry();
        return icon.isValid() && visiblePelorinWindows().contains(icon);
    }, 10000);
    return isEmbedded ? icon : QRect();
}

void pressKey(const QString &key)
{
    xdotool({u"key"_s, u"--clearmodifiers"_s, key});
}

/** Opens the panel from the tray icon and goes to its settings screen with the pointer; null if it does not show. */
QQuickItem *openSettingsFromTheTray(DesktopSession &session)
{
    const QRect icon = embeddedTrayIcon(session);
    if (!icon.isValid())
        return nullptr;
    // From elsewhere: a synchronous move to where the pointer already is (an earlier test's click) never ends.
    xdotool({u"mousemove"_s, u"--sync"_s, u"5"_s, u"700"_s});
    clickAt(icon.center());
    PanelWindow &panel = session.panel();
    if (!QTest::qWaitFor([&] { return panel.isVisible(); }, 5000))
        return nullptr;
    QQuickItem *root = panel.contentView();
    clickAt(globalCenter(findItem(root, u"settingsChip"_s)));
    const bool hasArrived = QTest::qWaitFor([&] { return findItem(root, u"settingsScreen"_s)->x() == 0.0; }, 5000);
    return hasArrived ? root : nullptr;
}

/** The figure of "94.3 Mbps" in the locale the panel uses; 0 for "--". */
double mbpsOf(const QString &text)
{
    return QLocale().toDouble(text.section(u' ', 0, 0));
}

/** Opens the panel from the tray icon on the Internet Speed tab; its root item, or null. */
QQuickItem *openInternetSpeed(DesktopSession &session)
{
    // A tray icon that has just been embedded may miss the first click.
    for (int attempt = 0; attempt < 3 && !session.panel().isVisible(); ++attempt) {
        const QRect icon = embeddedTrayIcon(session);
        if (!icon.isValid())
            return nullptr;
        // (From elsewhere: a synchronous move to where the pointer already is never ends.)
        xdotool({u"mousemove"_s, u"--sync"_s, u"5"_s, u"700"_s});
        clickAt(icon.center());
        if (QTest::qWaitFor([&] { return session.panel().isVisible(); }, 3000))
            break;
    }
    if (!session.panel().isVisible())
        return nullptr;
    QQuickItem *root = session.panel().contentView();
    clickAt(globalCenter(findItem(root, u"tab_internetSpeed"_s)));
    const bool isOnTheTab
        = QTest::qWaitFor([&] { return root->property("activeDashboardTab").toString() == u"internetSpeed"_s; }, 5000);
    return isOnTheTab ? root : nullptr;
}

} // namespace

class DesktopTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QTRY_VERIFY_WITH_TIMEOUT(QSystemTrayIcon::isSystemTrayAvailable(), 10000);
    }

    void theInstalledAppOpensFromTheTrayAndSavesOnQuit()
    {
        QTemporaryDir config;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, config.path());
        environment.remove(u"QT_QPA_PLATFORM"_s);
        QProcess app;
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QStringLiteral(PELORIN_EXECUTABLE), {u"--demo"_s});
        QVERIFY(app.waitForStarted());

        // Its tray icon: a small window of ours embedded in the tray.
        QRect icon;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            for (const QRect &window : visiblePelorinWindows()) {
                if (window.width() < 64 && window.height() < 64)
                    icon = window;
            }
            return icon.isValid();
        }()), 15000);

        clickAt(icon.center());
        QRect panel;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            for (const QRect &window : visiblePelorinWindows()) {
                if (window.width() == 440)
                    panel = window;
            }
            return panel.isValid();
        }()), 10000);
        // Next to the icon, on screen.
        QVERIFY2(qAbs(panel.top() - icon.bottom()) < 16, qPrintable(u"panel at %1, icon bottom %2"_s.arg(panel.top()).arg(icon.bottom())));
        QVERIFY(QGuiApplication::primaryScreen()->geometry().contains(panel));
        // A popup of the tray, not a task: off taskbars and pagers, named "Pelorin", with the keyboard focus.
        const QString panelId = runTool(u"xdotool"_s, {u"search"_s, u"--onlyvisible"_s, u"--name"_s, u"^Pelorin$"_s});
        QVERIFY2(!panelId.isEmpty() && !panelId.contains(u'\n'), qPrintable(u"windows named Pelorin: '%1'"_s.arg(panelId)));
        const QString properties = runTool(u"xprop"_s, {u"-id"_s, panelId, u"_NET_WM_STATE"_s, u"_NET_WM_NAME"_s, u"WM_NAME"_s});
        QVERIFY2(properties.contains(u"_NET_WM_STATE_SKIP_TASKBAR"_s) && properties.contains(u"_NET_WM_STATE_SKIP_PAGER"_s),
                 qPrintable(properties));
        QVERIFY2(properties.contains(u"_NET_WM_NAME(UTF8_STRING) = \"Pelorin\""_s), qPrintable(properties));
        QVERIFY2(properties.contains(u"WM_NAME(STRING) = \"Pelorin\""_s) || properties.contains(u"WM_NAME(UTF8_STRING) = \"Pelorin\""_s),
                 qPrintable(properties));
        QTRY_COMPARE(runTool(u"xdotool"_s, {u"getwindowfocus"_s, u"-f"_s}), panelId);
        // The window is mapped before its first frame: look until the panel is drawn.
        QImage shot;
        const bool isDrawn = QTest::qWaitFor([&] {
            shot = QGuiApplication::primaryScreen()->grabWindow(0, panel.x(), panel.y(), panel.width(), panel.height()).toImage();
            return isDrawnPanel(shot);
        }, 10000);
        QVERIFY(shot.save(outputPath(u"desktop-panel.png"_s)));
        QVERIFY2(isDrawn, "the panel window shows no content");

        // Quit in the footer's trailing corner ends the app the normal way: the profile is saved.
        clickAt(QPoint(panel.right() - 20 - 12 - 28, panel.bottom() - 20 - 20));
        QTRY_VERIFY_WITH_TIMEOUT(app.state() == QProcess::NotRunning, 10000);
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
        QSettings saved(config.filePath(u"Pelorin/pelorin-demo.conf"_s), QSettings::IniFormat);
        QVERIFY(saved.value(u"networkProfiles"_s).toByteArray().contains("Demo Network"));
    }

    void panelFromTheTrayInProcess()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live});
        QVERIFY(session.trayIcon());
        QTRY_COMPARE(session.monitor().snapshot().networkName, u"Demo Network"_s);
        // The monitor and the tray run alone until the tray opens the panel.
        QVERIFY(!session.panelHost().window());
        // The icon reports a geometry before the tray has embedded it (at the origin); wait until it
        // names the place where the X server shows it.
        QRect icon;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
            icon = session.trayIcon()->systemTrayIcon().geometry();
            return icon.isValid() && visiblePelorinWindows().contains(icon);
        }()), 10000);

        clickAt(icon.center());
        QTRY_VERIFY(session.panelHost().window() && session.panelHost().window()->isVisible());
        PanelWindow &panel = *session.panelHost().window();
        QTRY_VERIFY(qAbs(panel.geometry().top() - icon.bottom()) < 16);
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(panel.geometry()));
        QCOMPARE(panel.flags() & Qt::WindowType_Mask, Qt::WindowFlags(Qt::Tool));

        QQuickItem *root = panel.contentView();
        QCOMPARE(findItem(root, u"networkName"_s)->property("text").toString(), u"Demo Network"_s);
        int visibleTiles = 0;
        for (QQuickItem *tile : findItem(root, u"metricGrid"_s)->childItems())
            visibleTiles += tile->isVisible() && tile->width() > 100 ? 1 : 0;
        QCOMPARE(visibleTiles, 6);
        QTest::qWait(300);
        QVERIFY(panel.grabWindow().save(outputPath(u"desktop-panel-in-process.png"_s)));

        // Settings and back.
        clickAt(globalCenter(findItem(root, u"settingsChip"_s)));
        QTRY_COMPARE(root->property("activeScreen").toString(), u"settings"_s);
        QTRY_COMPARE(findItem(root, u"settingsScreen"_s)->x(), 0.0);
        clickAt(globalCenter(findItem(root, u"backButton"_s)));
        QTRY_COMPARE(root->property("activeScreen").toString(), u"dashboard"_s);
        QTRY_COMPARE(findItem(root, u"dashboardScreen"_s)->x(), 0.0);

        // Hovering a metric title opens its definition.
        QQuickItem *title = findItem(findItem(root, u"tile_latency"_s), u"metricTitle"_s);
        QObject *popover = title->findChild<QObject *>(u"definitionPopover"_s);
        xdotool({u"mousemove"_s, u"--sync"_s, QString::number(globalCenter(title).x()), QString::number(globalCenter(title).y())});
        QTRY_VERIFY(popover->property("visible").toBool());
        xdotool({u"mousemove"_s, u"--sync"_s, u"5"_s, u"700"_s});
        QTRY_VERIFY(!popover->property("visible").toBool());

        // Copy puts the address on the X clipboard, where other programs read it.
        clickAt(globalCenter(findItem(findItem(root, u"address_local"_s), u"copyButton"_s)));
        QTRY_VERIFY(findItem(root, u"address_local"_s)->property("isCopied").toBool());
        QCOMPARE(runTool(u"xclip"_s, {u"-o"_s, u"-selection"_s, u"clipboard"_s}), u"192.0.2.23"_s);

        // A second click on the icon closes the panel.
        clickAt(icon.center());
        QTRY_VERIFY(!panel.isVisible());
    }

    /**
     * The icon on the tray as a person sees it: enough of its pixels stand out from the tray's
     * background by WCAG's 3:1 for graphics. The tray is dark here and light in a second run
     * (PELORIN_TRAY_TINT), and publishes no colours, so the icon is its outlined glyph.
     */
    void trayIconStandsOutFromTheTray()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live});
        QVERIFY(session.trayIcon());
        QCOMPARE(session.trayIcon()->protocol(), TrayProtocol::XEmbed);
        const QRect icon = embeddedTrayIcon(session);
        QVERIFY(icon.isValid());
        // Outside the icon, the tray's own background: the colour of most pixels of a strip around it.
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect around = icon.adjusted(-6, 0, 6, 0) & screen->geometry();
        QImage shot;
        int standingOut = 0;
        QColor background;
        // The icon may be drawn a moment after it is embedded.
        QTest::qWaitFor([&] {
            shot = screen->grabWindow(0, around.x(), around.y(), around.width(), around.height()).toImage();
            QHash<QRgb, int> counts;
            for (int y = 0; y < shot.height(); ++y) {
                for (const int x : {0, 1, shot.width() - 2, shot.width() - 1})
                    ++counts[shot.pixel(x, y)];
            }
            background = QColor(std::max_element(counts.cbegin(), counts.cend()).key());
            standingOut = pixelsStandingOut(shot.copy(icon.translated(-around.topLeft())), background, 3.0);
            return standingOut >= 40;
        }, 5000);
        const QString shade = relativeLuminance(background) < 0.18 ? u"dark"_s : u"light"_s;
        QVERIFY(shot.scaled(shot.size() * 4).save(outputPath(u"desktop-tray-icon-%1.png"_s.arg(shade))));
        QVERIFY2(standingOut >= 40, qPrintable(u"%1 pixels of the icon stand out from the %2 tray (%3)"_s.arg(standingOut)
                                                   .arg(shade, background.name())));
    }

    /** A tray that publishes its colours gets the icon in its foreground colour, not the outlined glyph. */
    void trayIconTakesTheColoursTheTrayPublishes()
    {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        QVERIFY(x11 && x11->connection());
        xcb_connection_t *connection = x11->connection();
        const xcb_atom_t colorsAtom = X11Atoms::atom(connection, "_NET_SYSTEM_TRAY_COLORS");
        const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
            xcb_get_selection_owner_reply(connection,
                                          xcb_get_selection_owner(connection, X11Atoms::atom(connection, "_NET_SYSTEM_TRAY_S0")),
                                          nullptr),
            &free);
        QVERIFY(owner && owner->owner != XCB_WINDOW_NONE);
        // As a tray with an orange text colour would publish it (foreground, error, warning, success).
        const quint32 colors[12] = {0xffff, 0x8c8c, 0, 0xcccc, 0, 0, 0xf5f5, 0x7979, 0, 0x4e4e, 0x9a9a, 0x0606};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, owner->owner, colorsAtom, XCB_ATOM_CARDINAL, 32, 12, colors);
        xcb_flush(connection);
        const auto unpublish = qScopeGuard([&] {
            xcb_delete_property(connection, owner->owner, colorsAtom);
            xcb_flush(connection);
        });

        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live});
        QVERIFY(session.trayIcon());
        const QRect icon = embeddedTrayIcon(session);
        QVERIFY(icon.isValid());
        const auto orangePixels = [&] {
            const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, icon.x(), icon.y(), icon.width(), icon.height()).toImage();
            int count = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor pixel = shot.pixelColor(x, y);
                    count += pixel.red() > 200 && pixel.green() > 100 && pixel.green() < 170 && pixel.blue() < 60 ? 1 : 0;
                }
            }
            return count;
        };
        QTRY_VERIFY2(orangePixels() >= 30, qPrintable(u"%1 pixels of the icon in the tray's orange"_s.arg(orangePixels())));
    }

    void keyboardPathsFromTheTrayMenu()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live});
        QVERIFY(session.trayIcon());
        PanelWindow &panel = session.panel();
        QTRY_COMPARE(session.monitor().snapshot().localIPAddress, u"192.0.2.23"_s);
        const QRect icon = embeddedTrayIcon(session);
        QVERIFY(icon.isValid());

        // The menu's first entry opens the panel, chosen with the keyboard.
        QMenu *menu = session.trayIcon()->systemTrayIcon().contextMenu();
        QCOMPARE(menu->actions().value(0)->text(), u"Open Pelorin"_s);
        // (From elsewhere: a synchronous move to where the pointer already is never ends.)
        xdotool({u"mousemove"_s, u"--sync"_s, u"5"_s, u"700"_s});
        xdotool({u"mousemove"_s, u"--sync"_s, QString::number(icon.center().x()), QString::number(icon.center().y()),
                 u"click"_s, u"3"_s});
        QTRY_VERIFY(menu->isVisible());
        pressKey(u"Down"_s);
        pressKey(u"Return"_s);
        QTRY_VERIFY(panel.isVisible());
        QTRY_VERIFY(panel.isActive());

        // The focus starts on the selected tab, with its ring.
        QQuickItem *root = panel.contentView();
        QTRY_COMPARE(panel.activeFocusItem(), findItem(root, u"tab_wifiStats"_s));
        QVERIFY(panel.activeFocusItem()->property("visualFocus").toBool());

        // Tab to the local address's Copy (past the tiles' definitions and history buttons) and press
        // Space: the address is on the X clipboard.
        QQuickItem *copy = findItem(findItem(root, u"address_local"_s), u"copyButton"_s);
        for (int presses = 0; presses < 20 && panel.activeFocusItem() != copy; ++presses) {
            QQuickItem *before = panel.activeFocusItem();
            pressKey(u"Tab"_s);
            QTRY_VERIFY(panel.activeFocusItem() != before);
            QVERIFY(panel.activeFocusItem()->property("visualFocus").toBool());
        }
        QCOMPARE(panel.activeFocusItem(), copy);
        pressKey(u"space"_s);
        QTRY_VERIFY(findItem(root, u"address_local"_s)->property("isCopied").toBool());
        QCOMPARE(runTool(u"xclip"_s, {u"-o"_s, u"-selection"_s, u"clipboard"_s}), u"192.0.2.23"_s);

        // Right switches to Internet Speed; Escape closes the panel.
        pressKey(u"Right"_s);
        QTRY_COMPARE(root->property("activeDashboardTab").toString(), u"internetSpeed"_s);
        pressKey(u"Escape"_s);
        QTRY_VERIFY(!panel.isVisible());
    }

    void settingsChangeTheIntervalAndTheServerAndClearTheData()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        // M-Lab on loopback: one server at start, two once Refresh is pressed.
        FakeLocateServer locate;
        const auto servers = [](int count) {
            QList<std::array<QString, 3>> list;
            for (int index = 1; index <= count; ++index) {
                const QString machine = u"mlab%1-lo01.loopback.test"_s.arg(index);
                list.append({machine, u"wss://127.0.0.1:1/ndt/v7/download"_s, u"wss://127.0.0.1:1/ndt/v7/upload"_s});
            }
            return list;
        };
        locate.setAnswer({.body = locateBody(servers(1))});
        EndpointSettings endpoints;
        endpoints.locate = locate.hostURL();
        endpoints.additionalCACertificates = {FixtureTLS::caCertificate()};
        const QString secondMachine = u"mlab2-lo01.loopback.test"_s;

        {
            DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live, .speedTestEndpoints = endpoints});
            WiFiMonitor &monitor = session.monitor();
            QTRY_COMPARE_WITH_TIMEOUT(monitor.availableSpeedTestServers().size(), 1, 10000);
            QQuickItem *root = openSettingsFromTheTray(session);
            QVERIFY(root);
            PanelWindow &panel = session.panel();

            // The slider's first position is 1 s: samples then follow about a second apart, on average
            // nearer that than the interval the slider left.
            QList<qint64> sampleTimes;
            QElapsedTimer clock;
            clock.start();
            connect(&monitor, &WiFiMonitor::snapshotChanged, &panel, [&] { sampleTimes.append(clock.elapsed()); });
            const double previousInterval = WiFiMonitor::defaultPollingInterval;
            QCOMPARE(monitor.pollingInterval(), previousInterval);
            QQuickItem *slider = findItem(root, u"pollingIntervalSlider"_s);
            clickAt(slider->mapToGlobal(QPointF(4, slider->height() / 2)).toPoint());
            QTRY_COMPARE(monitor.pollingInterval(), 1.0);
            QCOMPARE(findItem(root, u"currentIntervalLabel"_s)->property("text").toString(), u"1s"_s);
            const qint64 changedAt = clock.elapsed();
            const auto samplesSinceTheChange = [&] {
                QList<qint64> since;
                std::copy_if(sampleTimes.begin(), sampleTimes.end(), std::back_inserter(since),
                             [&](qint64 time) { return time > changedAt; });
                return since;
            };
            constexpr int gapCount = 3;
            QTRY_VERIFY_WITH_TIMEOUT(samplesSinceTheChange().size() > gapCount,
                                     qRound((gapCount + 2) * previousInterval * 1000));
            const QList<qint64> after = samplesSinceTheChange();
            const double meanGapSeconds = double(after.last() - after.first()) / double(after.size() - 1) / 1000;
            QVERIFY2(meanGapSeconds < (1.0 + previousInterval) / 2,
                     qPrintable(u"%1 s between samples at 1 s, on average"_s.arg(meanGapSeconds)));

            // Refresh asks Locate again; the second server is picked from the unfolded list.
            locate.setAnswer({.body = locateBody(servers(2))});
            const qsizetype requestsBefore = locate.requests().size();
            clickAt(globalCenter(findItem(root, u"refreshServersButton"_s)));
            QTRY_COMPARE_WITH_TIMEOUT(monitor.availableSpeedTestServers().size(), 2, 10000);
            QCOMPARE(locate.requests().size(), requestsBefore + 1);
            QTRY_VERIFY(findItem(root, u"serverPickerRow"_s)->isEnabled());
            clickAt(globalCenter(findItem(root, u"serverPickerRow"_s)));
            QQuickItem *entry = nullptr;
            QTRY_VERIFY((entry = findItem(root, u"serverEntry_2"_s)) && entry->isEnabled()
                        && findItem(root, u"serverListClip"_s)->height() > 100);
            QTest::qWait(250); // the list has finished unfolding
            clickAt(globalCenter(entry));
            QTRY_COMPARE(monitor.preferredSpeedTestServerMachine(), std::optional(secondMachine));

            // A result to clear later.
            monitor.recordSpeedTestSnapshot({.testedAt = QDateTime::currentDateTimeUtc(), .downloadMbps = 94.2,
                                             .uploadMbps = 38.5, .serverName = u"Loopback, LO"_s,
                                             .providerName = u"M-Lab"_s, .networkName = std::nullopt});
            QVERIFY(panel.grabWindow().save(outputPath(u"desktop-settings.png"_s)));
        } // quits: the store reaches the disk

        {
            QSettings saved(config.filePath(u"Pelorin/pelorin-demo.conf"_s), QSettings::IniFormat);
            QCOMPARE(saved.value(u"pollingInterval"_s).toDouble(), 1.0);
            QCOMPARE(saved.value(u"preferredSpeedTestServerMachine"_s).toString(), secondMachine);
            QVERIFY(saved.contains(u"speedTestHistory"_s));
        }

        // Started again: 1 s kept; Clear Stored Data empties the speed-test history at once.
        DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live, .speedTestEndpoints = endpoints});
        QCOMPARE(session.monitor().pollingInterval(), 1.0);
        QQuickItem *root = openSettingsFromTheTray(session);
        QVERIFY(root);
        // Read through the panel's own object tree, as the Internet Speed tab reads it.
        QObject *monitor = root->property("monitor").value<QObject *>();
        QCOMPARE(monitor->property("speedTestHistory").toList().size(), 1);
        QCOMPARE(findItem(root, u"currentIntervalLabel"_s)->property("text").toString(), u"1s"_s);
        clickAt(globalCenter(findItem(root, u"clearStoredDataButton"_s)));
        QTRY_VERIFY(monitor->property("speedTestHistory").toList().isEmpty());
        // No machine preferred any more: the nearest server is chosen.
        QVERIFY(!monitor->property("hasPreferredSpeedTestServerMachine").toBool());
        QCOMPARE(findItem(root, u"selectionText"_s)->property("text").toString(), u"Nearest server"_s);
    }

    void internetSpeedAgainstLoopbackServices()
    {
        // Locate and an ndt7 server on loopback, signed by the fixtures' CA, which the app is told to trust.
        Ndt7ServerOptions serverOptions;
        // Without AppInfo the client counts the download itself, so the tile's figure is its own.
        serverOptions.sendsAppInfo = false;
        serverOptions.testDuration = std::chrono::milliseconds(4000);
        serverOptions.largestMessageBytes = 1024 * 1024;
        serverOptions.pacedBytesPerSecond = 25'000'000; // 200 Mbit/s, so the panel's process stays responsive
        Ndt7FixtureServer ndt7(serverOptions);
        FakeLocateServer locate;
        locate.setAnswer({200, locateBody({{u"mlab1-lo01"_s, ndt7.downloadURL(), ndt7.uploadURL()}})});

        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        {
            // The other outside services point nowhere: the test never leaves this machine.
            QSettings settings(config.filePath(u"Pelorin/pelorin.conf"_s), QSettings::IniFormat);
            settings.setValue(u"endpoints/locate"_s, locate.hostURL().toString());
            settings.setValue(u"endpoints/ipEchoJSON"_s, u"https://127.0.0.1:9/?format=json"_s);
            settings.setValue(u"endpoints/ipEchoPlain"_s, u"https://127.0.0.1:9/"_s);
        }
        const DesktopSessionOptions options{.additionalCACertificates = {FixtureTLS::caCertificate()}};
        double downloadShown = 0;
        {
            DesktopSession session(options);
            QVERIFY(session.trayIcon());
            QTRY_COMPARE_WITH_TIMEOUT(session.monitor().availableSpeedTestServers().size(), 1, 10000);
            QQuickItem *root = openInternetSpeed(session);
            QVERIFY(root);
            QQuickItem *run = findItem(root, u"speedTestRunButton"_s);
            QQuickItem *subtitle = findItem(root, u"speedTestSubtitle"_s);
            QCOMPARE(run->property("text").toString(), u"Run Test"_s);

            // Every subtitle the tab shows, in order.
            QStringList subtitles;
            connect(&session.monitor(), &WiFiMonitor::speedTestStatusChanged, this, [&] {
                const QString shown = subtitle->isVisible() ? subtitle->property("text").toString() : QString();
                if (subtitles.isEmpty() || subtitles.constLast() != shown)
                    subtitles.append(shown);
            });
            clickAt(globalCenter(run));
            QTRY_COMPARE(run->property("text").toString(), u"Testing..."_s);
            QVERIFY(!run->isEnabled());
            QTRY_COMPARE_WITH_TIMEOUT(subtitle->property("text").toString(), u"Upload test"_s, 20000);
            QVERIFY(session.panel().grabWindow().save(outputPath(u"desktop-speed-test-upload.png"_s)));
            QTRY_COMPARE_WITH_TIMEOUT(run->property("text").toString(), u"Run Again"_s, 30000);
            QCOMPARE(subtitles.mid(0, 3), (QStringList{u"Finding server"_s, u"Download test"_s, u"Upload test"_s}));
            QVERIFY2(subtitles.constLast().startsWith(u"Last run "_s), qPrintable(subtitles.join(u" > "_s)));

            // The download tile is the client's own count (AppInfo is off), held against what the server
            // counted. The upload tile is, as ndt7 has it, the receiver's figure: one of the server's TCPInfo
            // measurements as it was sent (to the tile's one decimal), not the client's count of what it
            // handed to its kernel. Which one may trail the end: the fixture serves on the app's own thread,
            // which the upload's sending keeps busy, so on a loaded machine the last one read may be old.
            const QString downloadText = findItem(findItem(root, u"speedTile_download"_s), u"speedTileValue"_s)->property("text").toString();
            const QString uploadText = findItem(findItem(root, u"speedTile_upload"_s), u"speedTileValue"_s)->property("text").toString();
            downloadShown = mbpsOf(downloadText);
            const double downloadCounted = ndt7.downloadMeasuredMbps();
            QVERIFY2(qAbs(downloadShown - downloadCounted) <= 0.1 * downloadCounted,
                     qPrintable(u"shown %1, counted %2 Mbit/s"_s.arg(downloadText).arg(downloadCounted, 0, 'f', 1)));
            const double uploadShown = mbpsOf(uploadText);
            const QList<double> &uploadMeasured = ndt7.uploadMeasuredMbps();
            QStringList measured;
            for (const double mbps : uploadMeasured)
                measured.append(QString::number(mbps, 'f', 2));
            QVERIFY2(std::any_of(uploadMeasured.cbegin(), uploadMeasured.cend(),
                                 [&](double mbps) { return mbps > 0 && qAbs(uploadShown - mbps) <= 0.051; }),
                     qPrintable(u"shown %1, the server measured %2 Mbit/s"_s.arg(uploadText, measured.join(u", "_s))));

            // History has the row.
            clickAt(globalCenter(findItem(root, u"speedTestTab_history"_s)));
            QTRY_VERIFY(findItem(root, u"speedTestHistoryRow_0"_s) && findItem(root, u"speedTestHistoryRow_0"_s)->isVisible());
            QCOMPARE(mbpsOf(findItem(findItem(root, u"speedTestHistoryRow_0"_s), u"downloadCell"_s)->property("text").toString()),
                     downloadShown);
            clickAt(embeddedTrayIcon(session).center());
            QTRY_VERIFY(!session.panel().isVisible());
        }

        // Started again: the row is still there.
        DesktopSession again(options);
        QQuickItem *root = openInternetSpeed(again);
        QVERIFY(root);
        QCOMPARE(findItem(root, u"speedTestRunButton"_s)->property("text").toString(), u"Run Again"_s);
        clickAt(globalCenter(findItem(root, u"speedTestTab_history"_s)));
        QTRY_VERIFY(findItem(root, u"speedTestHistoryRow_0"_s) && findItem(root, u"speedTestHistoryRow_0"_s)->isVisible());
        QCOMPARE(mbpsOf(findItem(findItem(root, u"speedTestHistoryRow_0"_s), u"downloadCell"_s)->property("text").toString()),
                 downloadShown);
        QVERIFY(!findItem(root, u"speedTestHistoryRow_1"_s));
    }

    void channelTrafficFromTheTray()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live});
        QVERIFY(session.trayIcon());
        PanelWindow &panel = session.panel();
        WiFiMonitor &monitor = session.monitor();
        // The demo's first refresh scans its simulated air through the real scan path.
        QTRY_VERIFY(monitor.channelTrafficScannedAt().has_value());
        const QRect icon = embeddedTrayIcon(session);
        QVERIFY(icon.isValid());
        // From elsewhere: a synchronous move to where the pointer already is never ends.
        xdotool({u"mousemove"_s, u"--sync"_s, u"5"_s, u"700"_s});
        clickAt(icon.center());
        QTRY_VERIFY(panel.isVisible());

        QQuickItem *root = panel.contentView();
        clickAt(globalCenter(findItem(root, u"tab_channelTraffic"_s)));
        QTRY_COMPARE(root->property("activeDashboardTab").toString(), u"channelTraffic"_s);
        QQuickItem *barArea = findItem(root, u"barArea"_s);
        const auto barCount = [barArea] {
            return std::count_if(barArea->childItems().cbegin(), barArea->childItems().cend(),
                                 [](const QQuickItem *item) { return item->objectName().startsWith(u"bar_"_s); });
        };
        QTRY_COMPARE(barCount(), 11);
        QVERIFY(findItem(root, u"lastScan"_s)->isVisible());

        // To 5 GHz and back.
        clickAt(globalCenter(findItem(root, u"band_FiveGHz"_s)));
        QTRY_COMPARE(root->property("selectedChannelBand").toInt(), int(WiFiBand::FiveGHz));
        QTRY_COMPARE(barCount(), 25);
        QTRY_COMPARE(findItem(findItem(root, u"currentChannelCard"_s), u"cardValue"_s)->property("text").toString(),
                     u"Ch 36"_s);
        QTest::qWait(300);
        QVERIFY(panel.grabWindow().save(outputPath(u"desktop-channel-traffic-5ghz.png"_s)));
        clickAt(globalCenter(findItem(root, u"band_TwoPointFourGHz"_s)));
        QTRY_COMPARE(root->property("selectedChannelBand").toInt(), int(WiFiBand::TwoPointFourGHz));
        QTRY_COMPARE(barCount(), 11);

        // Refresh: the symbol turns while the demo radio sweeps, then the scan time moves on.
        const QDateTime before = *monitor.channelTrafficScannedAt();
        QTest::qWait(1100); // so the new time differs from the old one even to the second
        QQuickItem *refresh = findItem(root, u"refreshButton"_s);
        clickAt(globalCenter(refresh));
        QTRY_VERIFY(monitor.isScanningChannelTraffic());
        QVERIFY(refresh->property("isSpinning").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!monitor.isScanningChannelTraffic(), 15000);
        const QDateTime after = *monitor.channelTrafficScannedAt();
        QVERIFY(after > before);
        QTRY_COMPARE(findItem(root, u"lastScan"_s)->property("text").toString(),
                     u"Last scan "_s + ValueFormat::shortTime(after));
        QVERIFY(!refresh->property("isSpinning").toBool());

        clickAt(icon.center());
        QTRY_VERIFY(!panel.isVisible());
    }
};

int main(int argc, char *argv[])
{
    // All four come with scripts/test: only a developer's machine may lack them.
    for (const auto &[tool, package] : {std::pair{"Xvfb", "xvfb"}, {"trayer", "trayer"}, {"xdotool", "xdotool"},
                                        {"xclip", "xclip"}, {"xprop", "x11-utils"}}) {
        const QString missing = missingTool(QString::fromLatin1(tool), QString::fromLatin1(package));
        if (!missing.isEmpty()) {
            std::printf("%s: %s\n", isContinuousIntegration() ? "FAIL" : "SKIP", qPrintable(missing));
            return isContinuousIntegration() ? 1 : skipExitCode;
        }
    }
    int display = 90 + int(getpid() % 400);
    while (QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(display)) || QFile::exists(u"/tmp/.X%1-lock"_s.arg(display)))
        ++display;
    const std::string displayName = ":" + std::to_string(display);

    RigProcess xvfb;
    if (!xvfb.start({"Xvfb", displayName, "-screen", "0", "1280x800x24", "-nolisten", "tcp"})) {
        std::printf("FAIL: Xvfb is installed but could not be started\n");
        return 1;
    }
    for (int waited = 0; waited < 100 && !QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(display)); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!xvfb.isRunning() || !QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(display))) {
        std::printf("FAIL: Xvfb did not come up on %s\n", displayName.c_str());
        return 1;
    }
    setenv("DISPLAY", displayName.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    RigProcess tray;
    // A dark tray unless the run asks for another shade.
    const std::string tint = qEnvironmentVariableIsSet("PELORIN_TRAY_TINT") ? qgetenv("PELORIN_TRAY_TINT").toStdString() : "0x303030";
    if (!tray.start({"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                     "--SetDockType", "true", "--transparent", "true", "--alpha", "0", "--tint", tint})) {
        std::printf("FAIL: trayer is installed but could not be started\n");
        return 1;
    }

    QApplication application(argc, argv);
    QApplication::setOrganizationName(u"Pelorin"_s);
    QApplication::setApplicationName(u"pelorin"_s);
    DesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
