// SPDX-License-Identifier: MIT
// The Internet Speed tab's pictures for scripts/screenshots: a demo speed test held at each moment
// of its run, its end, its failure, and the history empty and filled.
#include "speed_test_screenshots.h"

#include "demo_providers.h"
#include "demo_speed_test.h"
#include "panel_harness.h"
#include "panel_screenshots.h"
#include "preferences_store.h"
#include "settle.h"
#include "wifi_monitor.h"

#include <QDir>
#include <QQuickView>

using namespace Qt::StringLiterals;

namespace {

struct SpeedTestPicture
{
    const char *name;
    /** The sub-tab shown. */
    QString speedTestTab;
    /** Whether a test is started, and how it goes. */
    bool runsTest = false;
    DemoSpeedTestOptions test;
    /** History left by earlier runs. */
    bool hasHistory = false;
};

/**
 * Nine tests of the past weeks, so that a run makes the ten the History keeps: on three networks, one
 * of them before the network's name was known, against three servers, from a slow café to the fast
 * home line, so that the columns hold figures of two and three digits.
 */
QByteArray earlierHistory()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto entry = [&now](int hoursAgo, double down, double up, const QString &server, std::optional<QString> network) {
        return SpeedTestSnapshot{.testedAt = now.addSecs(-3600 * hoursAgo), .downloadMbps = down, .uploadMbps = up,
                                 .serverName = server, .providerName = u"Measurement Lab"_s,
                                 .networkName = std::move(network)};
    };
    const QString amsterdam = u"Demo Server Amsterdam, NL"_s;
    const QString frankfurt = u"Demo Server Frankfurt, DE"_s;
    const QString london = u"Demo Server London, GB"_s;
    return *encodeSpeedTestHistory({
        entry(600, 8.7, 1.2, london, u"Airport Free Wi-Fi Guest Access"_s),
        entry(480, 94.6, 19.3, frankfurt, u"Café Corner"_s),
        entry(410, 271.5, 40.1, amsterdam, u"Demo Network"_s),
        entry(380, 12.3, 3.4, london, u"Airport Free Wi-Fi Guest Access"_s),
        entry(340, 92.4, 18.9, frankfurt, u"Café Corner"_s),
        entry(200, 287.1, 41.2, amsterdam, std::nullopt),
        entry(75, 264.8, 39.5, amsterdam, u"Demo Network"_s),
        entry(26, 248.3, 38.0, frankfurt, u"Demo Network"_s),
        entry(2, 285.9, 41.6, amsterdam, u"Demo Network"_s),
    });
}

bool render(const SpeedTestPicture &picture, bool isDark, bool isPaused, const PictureSink &sink)
{
    auto store = std::make_shared<InMemoryPreferencesStore>();
    if (picture.hasHistory)
        store->setData(QString::fromLatin1(PreferenceKey::speedTestHistory), earlierHistory());
    WiFiMonitorOptions options;
    options.preferencesStore = store;
    options.autoStart = false;
    options.providers = demoProviders(DemoScenario::Excellent);
    addDemoSpeedTestProviders(options.providers, picture.test);
    WiFiMonitor monitor(std::move(options));
    monitor.requestRefresh();
    runEventLoopFor(100); // the first sample, and the demo's server list

    if (picture.runsTest) {
        monitor.startSpeedTest();
        // Until the run stands at the moment it holds, or has ended.
        const MLabServer server = demoSpeedTestServers().constFirst();
        const auto isThere = [&] {
            const SpeedTestStatus &status = monitor.speedTestStatus();
            if (!status.isRunning())
                return true;
            if (!picture.test.holdAtSeconds)
                return false;
            const auto held = demoSpeedTestAt(*picture.test.holdAtSeconds, server, picture.test.outcome);
            const auto *progress = std::get_if<SpeedTestProgress>(&held);
            return progress && *status.progress() == *progress;
        };
        for (int waited = 0; waited < 250 && !isThere(); ++waited)
            runEventLoopFor(20);
        if (!isThere())
            return false;
    }
    monitor.setEnabled(!isPaused);

    PanelHarness panel;
    const QVariantMap properties = {
        {u"isDarkAppearance"_s, isDark},
        {u"activeDashboardTab"_s, u"internetSpeed"_s},
        {u"speedTestTab"_s, picture.speedTestTab},
    };
    if (!panel.load(monitor, properties))
        return false;
    panel.view.show();
    runEventLoopFor(sink.settleMS); // past the first frames' colour animations

    const QString fileName = u"speed-%1-%2-%3.png"_s.arg(QLatin1StringView(picture.name), isDark ? u"dark"_s : u"light"_s,
                                                        isPaused ? u"paused"_s : u"enabled"_s);
    return sink.take(panel, fileName);
}

} // namespace

bool renderSpeedTestScreenshots(const PictureSink &sink)
{
    const auto held = [](double seconds) {
        return DemoSpeedTestOptions{.pace = 40, .holdAtSeconds = seconds};
    };
    const SpeedTestPicture pictures[] = {
        {"idle", u"testNow"_s},
        {"locating", u"testNow"_s, true, held(0.5)},
        {"download", u"testNow"_s, true, held(6.0)},
        {"upload", u"testNow"_s, true, held(15.5)},
        {"completed", u"testNow"_s, true, {.pace = 100}, true},
        {"failed", u"testNow"_s, true, {.outcome = DemoSpeedTestOutcome::FailsDuringUpload, .pace = 100}},
        {"history-empty", u"history"_s},
        {"history", u"history"_s, true, {.pace = 100}, true},
    };
    bool isComplete = true;
    for (const SpeedTestPicture &picture : pictures) {
        for (const bool isDark : {false, true}) {
            for (const bool isPaused : {false, true}) {
                if (!(sink.isLightAndMonitoringOnly && (isDark || isPaused)))
                    isComplete = render(picture, isDark, isPaused, sink) && isComplete;
            }
        }
    }
    return isComplete;
}
