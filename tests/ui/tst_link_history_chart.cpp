// SPDX-License-Identifier: MIT
// A metric's link history: what the chart makes of a day with an offline hour and two hours on
// another network, and the tile's popover that builds the chart only while it is open.
#include "demo_providers.h"
#include "link_history_chart.h"
#include "link_history_chart_item.h"
#include "link_history_database.h"
#include "link_history_day.h"
#include "panel_harness.h"
#include "preferences_store.h"
#include "settle.h"
#include "wifi_monitor.h"

#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace Qt::StringLiterals;

// Test-data columns hold their values through Qt's meta-type system: addColumn declares the
// metric's column by its type, and QFETCH reads it back by the same type.
Q_DECLARE_METATYPE(LinkHistoryMetric)

class LinkHistoryChartTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void dayShowsOfflineHourNetworkChangesAndWorstHour_data();
    void dayShowsOfflineHourNetworkChangesAndWorstHour();
    void weekLeavesUnmonitoredSlotsEmpty();
    void tilePopoverBuildsTheChartOnlyWhileOpen();

private:
    // Holds the database file and deletes it when the test object goes, so it has to outlive every
    // reader of m_path.
    QTemporaryDir m_directory;
    QString m_path;
    // The moments at which the written day changes state. The tests compare against these instead
    // of repeating clock times.
    LinkHistoryDay m_day;
    QList<LinkMinute> m_minutes;
};

// Runs once, before the tests. The day is written to a database file and read back, and the chart
// item is pointed at that same file, so the tests of the chart function and the popover test work
// from the same data.
void LinkHistoryChartTest::initTestCase()
{
    m_path = m_directory.filePath(u"link-history.sqlite"_s);
    // A fixed UTC moment keeps the stored day independent of the machine's date and time zone.
    m_day = writeLinkHistoryDay(m_path, QDateTime(QDate(2026, 3, 14), QTime(18, 0), Qt::UTC));
    m_minutes = LinkHistoryDatabase::openForReading(m_path)->minutes({});
    // 24 hours of 60 minutes make 1440 records, so the offline hour has to be present as minutes
    // of its own and not as a gap.
    QCOMPARE(m_minutes.size(), 1440);
    LinkHistoryChartItem::setHistoryPath(m_path);
    // Stops the chart item's clock at the end of the stored day. By the real clock, "Last 24
    // Hours" would cover a different span. The lambda holds its own copy of the moment.
    LinkHistoryChartItem::setClock([end = m_day.end] { return end; });
}

// The path and the clock are static settings of the chart item, so they would otherwise outlast
// the directory and the day they refer to.
void LinkHistoryChartTest::cleanupTestCase()
{
    LinkHistoryChartItem::setClock({});
    LinkHistoryChartItem::setHistoryPath({});
}

void LinkHistoryChartTest::dayShowsOfflineHourNetworkChangesAndWorstHour_data()
{
    QTest::addColumn<LinkHistoryMetric>("metric");
    QTest::addColumn<bool>("isWorstOnTheCafe");
    QTest::addRow("signal: the weaker cafe router") << LinkHistoryMetric::Signal << true;
    QTest::addRow("latency, where higher is worse: the cafe") << LinkHistoryMetric::Latency << true;
    QTest::addRow("link rate: the cafe") << LinkHistoryMetric::LinkRate << true;
}

void LinkHistoryChartTest::dayShowsOfflineHourNetworkChangesAndWorstHour()
{
    QFETCH(LinkHistoryMetric, metric);
    QFETCH(bool, isWorstOnTheCafe);
    const QDateTime since = m_day.end.addDays(-1);
    // 1440 minutes in 144 buckets give ten minutes to each bucket.
    const LinkHistoryChart chart = linkHistoryChart(m_minutes, metric, since, m_day.end, 144);

    QCOMPARE(chart.buckets.size(), 144);
    for (const ChartBucket &bucket : chart.buckets) {
        // Half-open: a bucket that starts at offlineFrom is offline, one that starts at
        // offlineUntil is not. The exact 1.0 and 0.0 below also need both moments to fall on
        // bucket edges, since a bucket across an edge would have a share in between.
        const bool isOffline = bucket.start >= m_day.offlineFrom && bucket.start < m_day.offlineUntil;
        // A failed QVERIFY returns from the test, so the next line never dereferences an empty
        // optional.
        QVERIFY(bucket.offlineShare);
        QCOMPARE(*bucket.offlineShare, isOffline ? 1.0 : 0.0);
        // Nothing measured offline: the band and the line break there.
        QCOMPARE(bucket.spread.mean.has_value(), !isOffline);
    }
    // The first network is no change; going offline and back to the same one is none either.
    QCOMPARE(chart.networkChanges, (QList<NetworkChange>{{m_day.changeToCafeAt, u"Cafe"_s},
                                                         {m_day.changeBackHomeAt, u"Home"_s}}));
    QVERIFY(chart.lowest && chart.highest && *chart.lowest < *chart.highest);
    QVERIFY(chart.worstHour);
    const bool isOnTheCafe = chart.worstHour->start >= m_day.changeToCafeAt && chart.worstHour->start < m_day.changeBackHomeAt;
    QCOMPARE(isOnTheCafe, isWorstOnTheCafe);
}

void LinkHistoryChartTest::weekLeavesUnmonitoredSlotsEmpty()
{
    // Seven days in 168 buckets make one bucket an hour. The first lies six days before the stored
    // data, the last is the stored day's final hour.
    const LinkHistoryChart chart = linkHistoryChart(m_minutes, LinkHistoryMetric::SNR, m_day.end.addDays(-7), m_day.end, 168);
    QCOMPARE(chart.buckets.size(), 168);
    // Six days before the stored one were not monitored: neither measured nor offline.
    QVERIFY(!chart.buckets.first().offlineShare);
    QVERIFY(!chart.buckets.first().spread.mean);
    QVERIFY(chart.buckets.last().spread.mean);
}

void LinkHistoryChartTest::tilePopoverBuildsTheChartOnlyWhileOpen()
{
    WiFiMonitorOptions options;
    options.preferencesStore = std::make_shared<InMemoryPreferencesStore>();
    options.autoStart = false;
    options.providers = demoProviders(DemoScenario::Excellent);
    WiFiMonitor monitor(std::move(options));

    // Declared after the monitor and therefore destroyed before it, so the panel does not outlive
    // what it shows.
    PanelHarness panel;
    QVERIFY2(panel.load(monitor), qPrintable(panel.errors()));
    QVERIFY(panel.showAndWait());
    panel.openFromKeyboard();
    QQuickItem *const everything = panel.view.contentItem();
    // The search starts at the window's content item, so it covers the whole window and not just
    // the panel's own tree. Finding nothing here shows that the chart is not built in advance.
    QVERIFY(!panel.item(u"historyChart"_s, everything));

    QQuickItem *button = panel.item(u"historyButton"_s, panel.item(u"tile_signal"_s));
    QVERIFY(button);
    QCOMPARE(button->property("text").toString(), u"Signal History"_s);
    button->forceActiveFocus(Qt::TabFocusReason);
    QCOMPARE(panel.focused(), button);
    panel.press(Qt::Key_Space);
    QTRY_VERIFY(panel.item(u"historyChart"_s, everything));
    // A QPointer becomes null when its object is destroyed, which lets the last check tell a
    // destroyed chart from a hidden one.
    QPointer<QQuickItem> chart = panel.item(u"historyChart"_s, everything);
    QCOMPARE(chart->property("metric").toString(), u"signal"_s);
    QTRY_VERIFY(!chart->property("summary").toString().isEmpty());
    const QString summary = chart->property("summary").toString();
    QVERIFY2(summary.startsWith(u"Last 24 Hours: from -"_s) && summary.contains(u"dBm. Worst hour: "_s), qPrintable(summary));
    QCOMPARE(chart->property("isEmpty").toBool(), false);
    QCOMPARE(panel.text(u"historySummary"_s, everything), summary);

    // Drawn: the chart's area holds the band, the line and the offline shade, not one flat colour.
    const QImage picture = panel.view.grabWindow();
    const QRectF area = chart->mapRectToScene(QRectF(0, 0, chart->width(), chart->height()));
    // Takes every third pixel along the middle row of the chart and keeps the distinct colours.
    // Scene coordinates serve as image pixels, which holds at a device pixel ratio of 1.
    std::set<QRgb> colours;
    for (int x = int(area.left()); x < int(area.right()); x += 3)
        colours.insert(picture.pixel(x, int(area.center().y())));
    QVERIFY2(colours.size() > 4, qPrintable(u"%1 colours"_s.arg(colours.size())));

    // The week, from the picker.
    panel.click(panel.item(u"range_7"_s, everything));
    QTRY_VERIFY(chart->property("summary").toString().startsWith(u"Last 7 Days: "_s));

    // Escape closes it and the chart goes with it.
    panel.press(Qt::Key_Escape);
    QTRY_VERIFY(!chart);
}

QTEST_MAIN(LinkHistoryChartTest)
#include "tst_link_history_chart.moc"
