// SPDX-License-Identifier: MIT
// The link history's pictures for panel_screenshots: the Signal tile's popover over a day with an
// offline hour and two hours on another network, 24 hours and 7 days, light and dark.
#include "history_screenshots.h"

#include "demo_providers.h"
#include "link_history_chart_item.h"
#include "link_history_day.h"
#include "panel_harness.h"
#include "panel_screenshots.h"
#include "preferences_store.h"
#include "settle.h"
#include "wifi_monitor.h"

#include <QQuickItem>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

bool render(const QString &historyPath, int days, bool isDark, const QDir &outputDirectory)
{
    WiFiMonitorOptions options;
    options.preferencesStore = std::make_shared<InMemoryPreferencesStore>();
    options.autoStart = false;
    options.providers = demoProviders(DemoScenario::Excellent);
    WiFiMonitor monitor(std::move(options));
    monitor.requestRefresh();
    settle();
    runEventLoopFor(200);

    LinkHistoryChartItem::setHistoryPath(historyPath);
    PanelHarness panel;
    if (!panel.load(monitor, {{u"isDarkAppearance"_s, isDark}}))
        return false;
    panel.view.show();
    QQuickItem *tile = panel.item(u"tile_signal"_s);
    QQuickItem *button = tile ? panel.item(u"historyButton"_s, tile) : nullptr;
    if (!button)
        return false;
    panel.click(button);
    runEventLoopFor(300);
    if (days != 1) {
        // The popover lives in the window's overlay, beside the panel's root.
        if (QQuickItem *week = panel.item(u"range_7"_s, panel.view.contentItem()))
            panel.click(week);
    }
    // The read runs on the pool; then the popover's fade.
    runEventLoopFor(800);
    const QString fileName = u"history-signal-%1-%2.png"_s.arg(days == 1 ? u"24h"_s : u"7d"_s,
                                                               isDark ? u"dark"_s : u"light"_s);
    return savePicture(panel.view, outputDirectory, fileName);
}

} // namespace

bool renderHistoryScreenshots(const QDir &outputDirectory)
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"link-history.sqlite"_s);
    const QDateTime end = QDateTime::currentDateTimeUtc();
    writeLinkHistoryDay(path, end);
    LinkHistoryChartItem::setClock([end] { return end; });
    bool isComplete = true;
    for (const int days : {1, 7}) {
        for (const bool isDark : {false, true})
            isComplete = render(path, days, isDark, outputDirectory) && isComplete;
    }
    LinkHistoryChartItem::setClock({});
    LinkHistoryChartItem::setHistoryPath({});
    return isComplete;
}
