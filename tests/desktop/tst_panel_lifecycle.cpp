// SPDX-License-Identifier: MIT
// When the panel exists: nothing of it before the first open, a warm reopen is a show, a panel hidden
// for the release delay is torn down (engine and all) and the next open builds it again where the person
// left it; a speed test runs on through a release, and one that runs when its monitor goes ends with it.
#include "demo_providers.h"
#include "demo_speed_test.h"
#include "fake_location_source.h"
#include "panel_host.h"
#include "panel_view_state.h"
#include "panel_window.h"
#include "preferences_store.h"
#include "quick_items.h"
#include "wifi_band.h"
#include "wifi_monitor.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

/** Short enough for a test, long enough that a hide and a show in one test step never release. */
constexpr auto shortReleaseDelay = 150ms;

/** How many Qt Quick windows (each with its scene graph and, for a view, its QML engine) the process has. */
int quickWindowCount()
{
    int count = 0;
    for (QWindow *window : QGuiApplication::allWindows())
        count += qobject_cast<QQuickWindow *>(window) ? 1 : 0;
    return count;
}

WiFiMonitorOptions demoMonitorOptions(DemoSpeedTestOptions speedTest = {})
{
    WiFiMonitorOptions options;
    options.preferencesStore = std::make_shared<InMemoryPreferencesStore>();
    options.autoStart = false;
    options.providers = demoProviders(DemoScenario::Excellent);
    addDemoSpeedTestProviders(options.providers, speedTest);
    return options;
}

/** The demo's test, counting each run that came to its end (and so freed what it held). */
QCoro::Task<SpeedTestStatus> countingEnd(decltype(WiFiMonitorProviders::runSpeedTest) run, std::shared_ptr<int> ended,
                                         std::optional<MLabServer> server, SpeedTestProgressHandler onProgress,
                                         CancellationToken cancellation)
{
    QCoro::Task<SpeedTestStatus> running = run(std::move(server), std::move(onProgress), std::move(cancellation));
    const SpeedTestStatus status = co_await running;
    ++*ended;
    co_return status;
}

/** A monitor and the panel host over it, as the desktop session wires them, but without a tray. */
struct HostedPanel
{
    explicit HostedPanel(DemoSpeedTestOptions speedTest = {})
        : monitor(demoMonitorOptions(speedTest))
        , authorizer(std::make_unique<FakeLocationSource>(), std::nullopt, [](const auto &) { return false; })
        , host(&monitor, &authorizer, PanelWindow::Mode::Popover, nullptr, &viewState)
    {
        monitor.requestRefresh();
        host.setReleaseDelay(shortReleaseDelay);
    }

    /** Opens the panel and waits for it on screen; its root item, or null. */
    QQuickItem *open()
    {
        host.showAt(QRect(200, 0, 24, 24));
        PanelWindow *window = host.window();
        if (!window || !QTest::qWaitForWindowExposed(window))
            return nullptr;
        return window->contentView();
    }

    WiFiMonitor monitor;
    LocationAuthorizer authorizer;
    PanelViewState viewState;
    PanelHost host;
};

} // namespace

class PanelLifecycleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nothingOfThePanelBeforeTheFirstOpen()
    {
        HostedPanel panel;
        QTest::qWait(50); // the first sample arrives with no panel to show it
        QVERIFY(!panel.host.window());
        QCOMPARE(quickWindowCount(), 0);

        QSignalSpy built(&panel.host, &PanelHost::windowBuilt);
        QQuickItem *root = panel.open();
        QVERIFY(root);
        QCOMPARE(built.count(), 1);
        QCOMPARE(quickWindowCount(), 1);
        QCOMPARE(root->property("activeDashboardTab").toString(), u"wifiStats"_s);
    }

    void aReopenBeforeTheDelayIsAShow()
    {
        HostedPanel panel;
        panel.host.setReleaseDelay(2s);
        QVERIFY(panel.open());
        QPointer<PanelWindow> first = panel.host.window();
        QSignalSpy built(&panel.host, &PanelHost::windowBuilt);
        QSignalSpy released(&panel.host, &PanelHost::windowReleased);

        first->hide();
        QTest::qWait(100);
        QVERIFY(panel.open());
        QCOMPARE(panel.host.window(), first.data());
        // The delay starts again at the next hide, not at the first.
        QTest::qWait(2100);
        QVERIFY(first);
        QCOMPARE(built.count(), 0);
        QCOMPARE(released.count(), 0);

        // A second click on the tray icon closes the open panel.
        panel.host.toggleAt(QRect(200, 0, 24, 24));
        QVERIFY(!first->isVisible());
    }

    void releasedWhenHiddenAndBuiltAgainAsLeft_data()
    {
        QTest::addColumn<QVariantMap>("choices");
        QTest::addColumn<QString>("shownScreen");
        QTest::addColumn<QString>("hiddenScreen");

        QTest::addRow("a dashboard tab") << QVariantMap{{u"activeDashboardTab"_s, u"channelTraffic"_s}}
                                         << u"dashboardScreen"_s << u"settingsScreen"_s;
        QTest::addRow("the speed test's History")
            << QVariantMap{{u"activeDashboardTab"_s, u"internetSpeed"_s}, {u"speedTestTab"_s, u"history"_s}}
            << u"dashboardScreen"_s << u"settingsScreen"_s;
        QTest::addRow("the 5 GHz band")
            << QVariantMap{{u"activeDashboardTab"_s, u"channelTraffic"_s},
                           {u"selectedChannelBand"_s, int(WiFiBand::FiveGHz)}}
            << u"dashboardScreen"_s << u"settingsScreen"_s;
        QTest::addRow("the settings screen") << QVariantMap{{u"activeScreen"_s, u"settings"_s}} << u"settingsScreen"_s
                                             << u"dashboardScreen"_s;
    }
    void releasedWhenHiddenAndBuiltAgainAsLeft()
    {
        QFETCH(QVariantMap, choices);
        QFETCH(QString, shownScreen);
        QFETCH(QString, hiddenScreen);

        HostedPanel panel;
        QQuickItem *root = panel.open();
        QVERIFY(root);
        for (auto choice = choices.cbegin(); choice != choices.cend(); ++choice) {
            if (choice.key() == u"activeScreen"_s)
                QMetaObject::invokeMethod(root, "showScreen", Q_ARG(QVariant, choice.value()));
            else
                QVERIFY(root->setProperty(choice.key().toLatin1().constData(), choice.value()));
        }

        QPointer<PanelWindow> window = panel.host.window();
        QPointer<QQmlEngine> engine = window->engine();
        QSignalSpy released(&panel.host, &PanelHost::windowReleased);
        window->hide();
        QVERIFY(released.wait(2000));
        QVERIFY(!window);
        QVERIFY(!engine);
        QVERIFY(!panel.host.window());
        QCOMPARE(quickWindowCount(), 0);

        root = panel.open();
        QVERIFY(root);
        for (auto choice = choices.cbegin(); choice != choices.cend(); ++choice)
            QCOMPARE(root->property(choice.key().toLatin1().constData()), choice.value());
        // The screen it left is the one drawn, in place, without a slide from the other one.
        QQuickItem *shown = findItem(root, shownScreen);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->x(), 0.0);
        QCOMPARE(shown->opacity(), 1.0);
        QVERIFY(!findItem(root, hiddenScreen)->isVisible());
    }

    void aTestRunsOnThroughARelease()
    {
        // About five seconds from start to result.
        HostedPanel panel(DemoSpeedTestOptions{.pace = 4});
        QQuickItem *root = panel.open();
        QVERIFY(root);
        root->setProperty("activeDashboardTab", u"internetSpeed"_s);
        panel.monitor.startSpeedTest();
        QTRY_VERIFY(panel.monitor.speedTestStatus().progress()
                    && panel.monitor.speedTestStatus().progress()->phase == SpeedTestProgress::Phase::Download);

        QSignalSpy released(&panel.host, &PanelHost::windowReleased);
        panel.host.window()->hide();
        QVERIFY(released.wait(2000));
        QVERIFY(panel.monitor.speedTestStatus().isRunning());

        // Reopened mid-run: the live figures, not an idle tab.
        root = panel.open();
        QVERIFY(root);
        QCOMPARE(root->property("activeDashboardTab").toString(), u"internetSpeed"_s);
        QVERIFY(panel.monitor.speedTestStatus().isRunning());
        QVERIFY(findItem(root, u"speedTestProgress"_s)->isVisible());
        QVERIFY(!findItem(root, u"speedTestProgressMessage"_s)->property("text").toString().isEmpty());
        QQuickItem *download = findItem(findItem(root, u"speedTile_download"_s), u"speedTileValue"_s);
        QTRY_VERIFY(download->property("text").toString() != u"--"_s);

        // And it ends as any test does: its result stored and shown.
        QTRY_VERIFY_WITH_TIMEOUT(panel.monitor.speedTestStatus().snapshot(), 15000);
        QCOMPARE(panel.monitor.speedTestHistory().size(), 1);
        QTRY_VERIFY(!findItem(root, u"speedTestProgress"_s)->isVisible());
    }

    void aHeldTestEndsWithItsMonitor()
    {
        // The demo holds this run at six seconds for as long as anyone waits.
        WiFiMonitorOptions options = demoMonitorOptions(DemoSpeedTestOptions{.pace = 40, .holdAtSeconds = 6.0});
        auto ended = std::make_shared<int>(0);
        options.providers.runSpeedTest = [run = options.providers.runSpeedTest, ended](
                                             std::optional<MLabServer> server, SpeedTestProgressHandler onProgress,
                                             CancellationToken cancellation) {
            return countingEnd(run, ended, std::move(server), std::move(onProgress), std::move(cancellation));
        };
        auto monitor = std::make_unique<WiFiMonitor>(std::move(options));
        monitor->startSpeedTest();
        QTRY_VERIFY(monitor->speedTestStatus().progress()
                    && monitor->speedTestStatus().progress()->phase == SpeedTestProgress::Phase::Download);
        QTest::qWait(300);
        QCOMPARE(*ended, 0);

        monitor.reset();
        QTRY_COMPARE_WITH_TIMEOUT(*ended, 1, 2000);
    }
};

QTEST_MAIN(PanelLifecycleTest)
#include "tst_panel_lifecycle.moc"
