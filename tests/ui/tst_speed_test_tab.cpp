// SPDX-License-Identifier: MIT
// The Internet Speed tab as a person sees it, rendered offscreen over a monitor whose speed test
// the test drives: each state of a run, the history, the footnote, the keyboard.
#include "panel_harness.h"
#include "wifi_monitor.h"

#include <QAccessible>
#include <QFont>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using Phase = SpeedTestProgress::Phase;

namespace {

// Plays speed test runs through a fake environment and compares what the panel then shows, from
// texts and colours to column widths and keyboard focus. Each test builds its own SpeedTabFixture,
// which primes the fakes, starts the monitor and loads the panel on this tab. A run begins with a
// click on the run button; report() then feeds progress to the handler of that request and end()
// delivers the final status, in that order. Each of these steps settles the panel before
// returning, so checks can follow at once. lookOf() gathers the Test Now texts into one value, and
// historyRows() does the same for the table.
SpeedTestSnapshot result(double downloadMbps, double uploadMbps, std::optional<QString> networkName = std::nullopt,
                         int minutesAgo = 0)
{
    return SpeedTestSnapshot{.testedAt = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo),
                             .downloadMbps = downloadMbps, .uploadMbps = uploadMbps,
                             .serverName = u"Amsterdam, NL"_s, .providerName = u"Measurement Lab"_s,
                             .networkName = std::move(networkName)};
}

// The country is NL whatever the city, which is why a server in Frankfurt is expected to read
// "Frankfurt, NL".
MLabServer listedServer(const QString &machine, const QString &city)
{
    return MLabServer{.machine = machine, .location = MLabLocation{.country = u"NL"_s, .city = city},
                      .urls = {u"wss://%1/ndt/v7/download"_s.arg(machine), u"wss://%1/ndt/v7/upload"_s.arg(machine)}};
}

/** The panel on the Internet Speed tab over a monitor whose tests wait for the test to drive them. */
struct SpeedTabFixture : FakeEnvironmentPanel
{
    // The fakes get their answers before the monitor starts, so that its first requests already
    // find them. beforeStart runs last in that setup and can add to it, for example by filling the
    // preference store.
    explicit SpeedTabFixture(const std::function<void(FakeMonitorEnvironment &)> &beforeStart = {})
    {
        environment.samples->answerEachCallWith(
            connectedSnapshot(u"Harbour View"_s, QDateTime::currentDateTimeUtc(), u"02:00:5e:10:00:01"_s));
        environment.externalAddresses->answerEachCallWith(std::nullopt);
        // The default argument is an empty std::function, and calling one throws
        // std::bad_function_call.
        if (beforeStart)
            beforeStart(environment);
        startMonitor(Clock::Real);
        refresh();

        QVERIFY2(load({{u"activeDashboardTab"_s, u"internetSpeed"_s}}), qPrintable(errors()));
        view.show();
        settle();
    }

    // Both tiles name their value item speedTileValue, so the search has to start inside the given
    // tile.
    [[nodiscard]] QString tileValue(const QString &tile) const
    {
        return text(u"speedTileValue"_s, item(tile));
    }
    /** A click, and whatever it set off run to its end. */
    void click(QQuickItem *target)
    {
        // The qualified name reaches the harness version; an unqualified call would recurse into
        // this method without end.
        PanelHarness::click(target);
        settle();
    }
    // Works only after a run has been started, because it calls the progress handler left by the
    // latest request.
    void report(const SpeedTestProgress &progress)
    {
        environment.speedTestRequests->lastProgressHandler(progress);
        settle();
    }
    // Ends the run by answering the waiting request. If answer() returns false, the check fails
    // instead of letting the test go on with a run that never ended.
    void end(const SpeedTestStatus &status)
    {
        QVERIFY(environment.speedTests->answer(status));
        settle();
    }
    /** The texts of each history row, top to bottom: date, network, down, up, server. */
    [[nodiscard]] QList<QStringList> historyRows() const
    {
        QList<QStringList> rows;
        // Stops at the first index without an item, so rows must be numbered from 0 without gaps;
        // a missing row would hide the ones after it.
        for (int index = 0; QQuickItem *row = item(u"speedTestHistoryRow_%1"_s.arg(index)); ++index) {
            rows.append({text(u"dateCell"_s, row), text(u"networkCell"_s, row), text(u"downloadCell"_s, row),
                         text(u"uploadCell"_s, row), text(u"serverCell"_s, row)});
        }
        return rows;
    }
};

/** What the Test Now sub-tab shows; "" for a text that is not shown. */
struct TestNowLook
{
    // The data rows fill these fields by position, so reordering them would change what those rows
    // expect. Fields left out at the end of a row become empty strings and are compared as "not
    // shown".
    QString subtitle;
    QString button;
    bool isButtonEnabled = true;
    QString download;
    QString upload;
    QString progress;
    QString summary;
    QString failure;
};

// Reads the panel at this moment, so it has to be called again after each change. The run button's
// text and state are read without a visibility check.
TestNowLook lookOf(const SpeedTabFixture &panel)
{
    // A hidden item can still hold text, so visibility is checked first and hidden text counts as
    // empty.
    const auto shownText = [&panel](const QString &name) {
        return panel.isShown(name) ? panel.text(name) : QString();
    };
    // Separates two cases: with the tiles hidden both figures are "", while a visible tile without
    // a measurement reads "--".
    const bool hasTiles = panel.isShown(u"speedTiles"_s);
    return TestNowLook{
        .subtitle = shownText(u"speedTestSubtitle"_s),
        .button = panel.text(u"speedTestRunButton"_s),
        .isButtonEnabled = panel.item(u"speedTestRunButton"_s)->isEnabled(),
        .download = hasTiles ? panel.tileValue(u"speedTile_download"_s) : QString(),
        .upload = hasTiles ? panel.tileValue(u"speedTile_upload"_s) : QString(),
        .progress = panel.isShown(u"speedTestProgress"_s) ? panel.text(u"speedTestProgressMessage"_s) : QString(),
        .summary = shownText(u"speedTestServerSummary"_s),
        .failure = shownText(u"speedTestFailure"_s),
    };
}

} // namespace

// Makes the struct usable as a test data column. The macro must stand outside any namespace, hence
// its place after the unnamed one.
Q_DECLARE_METATYPE(TestNowLook)

class SpeedTestTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and data row. The pattern is set here because
    // Qt Test clears it when a test function ends. Other warnings do not fail a test.
    void init()
    {
        QTest::failOnWarning(QRegularExpression(u"string table does not have"_s));
    }

    // Each row lists the progress reports to send after the click and an optional final status.
    // Without a final status the run is still going when the look is compared, so the button is
    // disabled and reads "Testing...".
    void testNowFollowsTheRun_data()
    {
        QTest::addColumn<QList<SpeedTestProgress>>("reports");
        QTest::addColumn<std::optional<SpeedTestStatus>>("end");
        QTest::addColumn<TestNowLook>("look");
        const QString testing = u"Testing..."_s;
        const std::optional<QString> server = u"Amsterdam, NL"_s;

        // With no reports at all, this look has to come from the click alone.
        QTest::addRow("just pressed: finding the server, no figures")
            << QList<SpeedTestProgress>() << std::optional<SpeedTestStatus>()
            << TestNowLook{u"Finding server"_s, testing, false, u"--"_s, u"--"_s, u"Choosing the nearest M-Lab server."_s};
        // The first report names the phase and the server but has no figure; the second adds
        // 94.26, shown with one decimal as 94.3.
        QTest::addRow("download under way")
            << QList{SpeedTestProgress{.phase = Phase::Download, .serverName = server},
                     SpeedTestProgress{.phase = Phase::Download, .downloadMbps = 94.26, .serverName = server}}
            << std::optional<SpeedTestStatus>()
            << TestNowLook{u"Download test"_s, testing, false, u"94.3 Mbps"_s, u"--"_s, u"Downloading from Amsterdam, NL."_s};
        // The upload figure is unset in the second report, so its tile reads "--" and not "0.0
        // Mbps".
        QTest::addRow("upload begins: the download figure stays, upload reads --")
            << QList{SpeedTestProgress{.phase = Phase::Download, .downloadMbps = 94.26, .serverName = server},
                     SpeedTestProgress{.phase = Phase::Upload, .downloadMbps = 94.26, .serverName = server}}
            << std::optional<SpeedTestStatus>()
            << TestNowLook{u"Upload test"_s, testing, false, u"94.3 Mbps"_s, u"--"_s, u"Uploading to Amsterdam, NL."_s};
        QTest::addRow("upload measured")
            << QList{SpeedTestProgress{.phase = Phase::Upload, .downloadMbps = 94.26, .uploadMbps = 21.04, .serverName = server}}
            << std::optional<SpeedTestStatus>()
            << TestNowLook{u"Upload test"_s, testing, false, u"94.3 Mbps"_s, u"21.0 Mbps"_s, u"Uploading to Amsterdam, NL."_s};
        // A measured 0 is a result and must read "0.0 Mbps", not "--". The snapshot is kept in a
        // variable because the expected subtitle is built from its testedAt; a second call to
        // result() could land in another minute.
        const SpeedTestSnapshot zero = result(0, 12.34);
        QTest::addRow("completed with a download of 0")
            << QList<SpeedTestProgress>() << std::optional(SpeedTestStatus::completed(zero))
            << TestNowLook{u"Last run %1 using Amsterdam, NL."_s.arg(QLocale().toString(zero.testedAt.toLocalTime().time(), QLocale::ShortFormat)),
                           u"Run Again"_s, true, u"0.0 Mbps"_s, u"12.3 Mbps"_s, QString(),
                           u"Server: Amsterdam, NL \u2022 Measurement Lab"_s};
        // The 50.0 reported before the failure must not remain: both figures are expected empty,
        // which means the tiles are hidden. The general sentence goes to the subtitle and the
        // specific message to the failure text.
        QTest::addRow("failed: subtitle, message, Run Test again")
            << QList{SpeedTestProgress{.phase = Phase::Download, .downloadMbps = 50.0, .serverName = server}}
            << std::optional(SpeedTestStatus::failed(u"The M-Lab speed test timed out."_s))
            << TestNowLook{u"The speed test could not be completed."_s, u"Run Test"_s, true, QString(), QString(),
                           QString(), QString(), u"The M-Lab speed test timed out."_s};
    }
    void testNowFollowsTheRun()
    {
        QFETCH(QList<SpeedTestProgress>, reports);
        QFETCH(std::optional<SpeedTestStatus>, end);
        QFETCH(TestNowLook, look);
        SpeedTabFixture panel;

        // Checked before the click, so that what is seen later is known to come from the run.
        const TestNowLook idle = lookOf(panel);
        QCOMPARE(idle.button, u"Run Test"_s);
        QVERIFY(idle.subtitle.isEmpty() && idle.download.isEmpty() && idle.progress.isEmpty() && idle.failure.isEmpty());

        // The click must come first: it starts the request whose handler report() calls and whose
        // answer end() supplies.
        panel.click(panel.item(u"speedTestRunButton"_s));
        for (const SpeedTestProgress &progress : reports)
            panel.report(progress);
        if (end)
            panel.end(*end);

        const TestNowLook shown = lookOf(panel);
        // The fields are compared one by one so that a failure names the field that differs.
        QCOMPARE(shown.subtitle, look.subtitle);
        QCOMPARE(shown.button, look.button);
        QCOMPARE(shown.isButtonEnabled, look.isButtonEnabled);
        QCOMPARE(shown.download, look.download);
        QCOMPARE(shown.upload, look.upload);
        QCOMPARE(shown.progress, look.progress);
        QCOMPARE(shown.summary, look.summary);
        QCOMPARE(shown.failure, look.failure);
    }

    void failureIsRedAndGrayWhilePaused()
    {
        SpeedTabFixture panel;
        panel.click(panel.item(u"speedTestRunButton"_s));
        panel.end(SpeedTestStatus::failed(u"The M-Lab speed test timed out."_s));
        // Reads the property anew on each call, because the colour has to change when the monitor
        // is paused further down.
        const auto colour = [&panel] { return panel.item(u"speedTestFailure"_s)->property("color").value<QColor>(); };
        // rgb() leaves the opacity out, so the alpha value gets its own check.
        QCOMPARE(colour().rgb(), QColor(255, 59, 48).rgb());
        QCOMPARE(colour().alphaF(), 1.0);
        // There is no settle() after this, so the colour has to follow the change at once.
        panel.monitor->setEnabled(false);
        QCOMPARE(colour().rgb(), QColor(142, 142, 147).rgb());
        // QColor stores alpha as an integer, so 0.8 may not come back exactly. Scaling by ten and
        // rounding accepts values near 0.8: 0.8 * 10 gives 8.
        QCOMPARE(qRound(colour().alphaF() * 10), 8);
    }

    void oneTestAtATimeAndSwitchingNeverTouchesIt()
    {
        SpeedTabFixture panel;
        QQuickItem *run = panel.item(u"speedTestRunButton"_s);
        panel.click(run);
        // The second click lands while the first run is going and must not start another, as the
        // call count below confirms.
        panel.click(run);
        panel.report(SpeedTestProgress{.phase = Phase::Download, .downloadMbps = 80.0});
        QCOMPARE(panel.environment.speedTests->callCount(), 1);

        // History, then another tab and back: the sub-tab stays; the run goes on.
        panel.click(panel.item(u"speedTestTab_history"_s));
        QCOMPARE(panel.view.rootObject()->property("speedTestTab").toString(), u"history"_s);
        panel.click(panel.item(u"tab_wifiStats"_s));
        // This report arrives while another tab is selected, so the run has to take in progress
        // without its own tab on screen.
        panel.report(SpeedTestProgress{.phase = Phase::Upload, .downloadMbps = 80.0, .uploadMbps = 20.0});
        panel.click(panel.item(u"tab_internetSpeed"_s));
        QVERIFY(panel.isShown(u"speedTestHistory"_s));
        QVERIFY(!panel.isShown(u"speedTestNow"_s));

        // The panel closes and opens again: the live state is there.
        panel.view.hide();
        // Sent while the window is hidden. The 24.0 expected after reopening can only come from
        // this report, since the one before it said 20.0.
        panel.report(SpeedTestProgress{.phase = Phase::Upload, .downloadMbps = 80.0, .uploadMbps = 24.0});
        panel.view.show();
        panel.click(panel.item(u"speedTestTab_testNow"_s));
        QCOMPARE(lookOf(panel).upload, u"24.0 Mbps"_s);
        // The first request is still waiting, so none of the switching ended it. The cast gives
        // both sides of QCOMPARE the same type.
        QCOMPARE(panel.environment.speedTests->pendingCount(), std::size_t(1));

        // One completed run must leave exactly one history entry, in spite of the second click and
        // the switching.
        panel.end(SpeedTestStatus::completed(result(80, 24)));
        QCOMPARE(lookOf(panel).button, u"Run Again"_s);
        QCOMPARE(panel.monitor->speedTestHistory().size(), 1);
    }

    void historyListsNewestFirst()
    {
        SpeedTabFixture panel;
        panel.click(panel.item(u"speedTestTab_history"_s));
        QVERIFY(panel.isShown(u"speedTestHistoryEmpty"_s));
        QVERIFY(!panel.isShown(u"speedTestHistoryTable"_s));
        QVERIFY(panel.item(u"speedTestHistoryEmpty"_s)->height() >= 110);

        // Recorded oldest first, so the expected order cannot come from appending rows: the later
        // 94.26 result has to be row 0.
        panel.monitor->recordSpeedTestSnapshot(result(88.8, 19.1, std::nullopt, 30));
        panel.monitor->recordSpeedTestSnapshot(result(94.26, 21.04, std::nullopt, 0));
        settle();
        QVERIFY(!panel.isShown(u"speedTestHistoryEmpty"_s));
        // Row 0 is compared from index 1 on, leaving out the date, which varies with clock and
        // locale. Its snapshot has no network name, so the expected "Harbour View" comes from the
        // network the fixture reports as connected.
        const QList<QStringList> rows = panel.historyRows();
        QCOMPARE(rows.size(), 2);
        // The figures as numbers; their unit is the column's.
        QCOMPARE(rows[0].mid(1), (QStringList{u"Harbour View"_s, u"94.3"_s, u"21.0"_s, u"Amsterdam, NL"_s}));
        QCOMPARE(rows[1].mid(2, 2), (QStringList{u"88.8"_s, u"19.1"_s}));

        // The header cells share their names with the cells of the rows, so each lookup below is
        // limited to the header.
        QQuickItem *header = panel.item(u"speedTestHistoryHeader"_s);
        QCOMPARE((QStringList{panel.text(u"dateCell"_s, header), panel.text(u"networkCell"_s, header),
                              panel.text(u"downloadCell"_s, header), panel.text(u"uploadCell"_s, header),
                              panel.text(u"serverCell"_s, header)}),
                 (QStringList{u"DATE & TIME"_s, u"NETWORK"_s, u"DOWN\nMbps"_s, u"UP\nMbps"_s, u"SERVER"_s}));
        // The fixed columns and the server taking the rest.
        QList<int> widths;
        // The last entry measures the server column's symbol, not its text, since that column has
        // no fixed width of its own.
        for (const QString &cell : {u"dateCell"_s, u"networkCell"_s, u"downloadCell"_s, u"uploadCell"_s, u"serverSymbol"_s})
            widths.append(qRound(panel.item(cell, header)->width()));
        QCOMPARE(widths, (QList<int>{66, 84, 44, 44, 18}));
        // The point x = 18 is the right edge of the 18-pixel symbol. Mapped into the header it
        // must equal the header's width, so no gap or overflow remains at the end.
        QCOMPARE(qRound(panel.item(u"serverSymbol"_s, header)->mapToItem(header, QPointF(18, 0)).x()),
                 qRound(header->width()));
    }

    // Checks that one wide figure shrinks the whole table's figures, not just its own cell.
    void historyFiguresShareOneSize()
    {
        SpeedTabFixture panel;
        panel.click(panel.item(u"speedTestTab_history"_s));
        // Collects the distinct pixel sizes of all download and upload figures. A table with one
        // size gives a set with one element, and a truncated text adds -1, so cut-off figures show
        // up as a second size.
        const auto figureSizes = [&panel] {
            QSet<int> sizes;
            for (int index = 0; QQuickItem *row = panel.item(u"speedTestHistoryRow_%1"_s.arg(index)); ++index) {
                for (const QString &cell : {u"downloadCell"_s, u"uploadCell"_s}) {
                    QQuickItem *text = panel.item(cell, row);
                    sizes.insert(text->property("font").value<QFont>().pixelSize());
                    if (text->property("truncated").toBool())
                        sizes.insert(-1);
                }
            }
            return sizes;
        };
        // Figures of two and three digits, all fitting: the theme's size throughout.
        panel.monitor->recordSpeedTestSnapshot(result(92.4, 8.7, u"Café Corner"_s, 30));
        panel.monitor->recordSpeedTestSnapshot(result(291.04, 41.2, u"Demo Network"_s, 0));
        settle();
        QCOMPARE(figureSizes(), (QSet<int>{11}));
        // One figure too wide for its column ("12,345.6"): every figure of the table takes the size it
        // needs, above the floor.
        panel.monitor->recordSpeedTestSnapshot(result(12345.6, 5.0, u"Demo Network"_s, 0));
        settle();
        // Read again after the wide row was added, so it covers three rows with two figures each.
        const QSet<int> shrunk = figureSizes();
        QStringList seen;
        for (int size : shrunk)
            seen.append(QString::number(size));
        // This check comes before the next one, which dereferences the first element and so needs
        // a set that is not empty.
        QVERIFY2(shrunk.size() == 1, qPrintable(u"sizes: "_s + seen.join(u", "_s)));
        // Accepts 8, 9 or 10 pixels: smaller than the normal 11, yet not below 8. The exact size
        // depends on the font in use.
        QVERIFY2(*shrunk.cbegin() >= 8 && *shrunk.cbegin() < 11, qPrintable(QString::number(*shrunk.cbegin())));
    }

    // An empty storedHistory stands for a key that is absent from the store, not for a stored
    // empty list.
    void historyEdgeCases_data()
    {
        QTest::addColumn<QByteArray>("storedLastResult");
        QTest::addColumn<QByteArray>("storedHistory");
        QTest::addColumn<QList<QStringList>>("rows");
        // The same snapshot is stored as last result and as history, with one timestamp, and must
        // show as a single row.
        const SpeedTestSnapshot unnamed = result(50, 10);
        QTest::addRow("a stored last result without a stored history shows as one row")
            << *encodeSpeedTestSnapshot(result(61.2, 11.5, u"Harbour View"_s)) << QByteArray()
            << QList<QStringList>{{u"Harbour View"_s, u"61.2"_s, u"11.5"_s, u"Amsterdam, NL"_s}};
        QTest::addRow("a row without a network name reads Unavailable")
            << *encodeSpeedTestSnapshot(unnamed) << *encodeSpeedTestHistory({unnamed})
            << QList<QStringList>{{u"Unavailable"_s, u"50.0"_s, u"10.0"_s, u"Amsterdam, NL"_s}};
    }
    void historyEdgeCases()
    {
        QFETCH(QByteArray, storedLastResult);
        QFETCH(QByteArray, storedHistory);
        QFETCH(QList<QStringList>, rows);
        // The store is filled through beforeStart so that the values are there when the monitor
        // starts. Capturing by reference is fine because the constructor calls the function before
        // it returns.
        SpeedTabFixture panel([&](FakeMonitorEnvironment &environment) {
            environment.store->setData(QString::fromLatin1(PreferenceKey::lastSpeedTest), storedLastResult);
            if (!storedHistory.isEmpty())
                environment.store->setData(QString::fromLatin1(PreferenceKey::speedTestHistory), storedHistory);
        });
        panel.click(panel.item(u"speedTestTab_history"_s));
        QList<QStringList> shown;
        // Drops the date cell, which depends on the time of the run.
        for (const QStringList &row : panel.historyRows())
            shown.append(row.mid(1));
        QCOMPARE(shown, rows);
    }

    // Expected texts share one sentence and differ only in the server. An unset preference and a
    // machine missing from the list both lead to the nearest server.
    void footnoteNamesTheServer_data()
    {
        QTest::addColumn<std::optional<QString>>("preferred");
        QTest::addColumn<QString>("footnote");
        const QString text = u"Runs on demand using %1. Measurements may be published by M-Lab."_s;
        QTest::addRow("nearest by default") << std::optional<QString>() << text.arg(u"the nearest M-Lab server"_s);
        QTest::addRow("the chosen server") << std::optional(u"mlab1-fra01"_s) << text.arg(u"Frankfurt, NL"_s);
        QTest::addRow("a chosen server no longer listed")
            << std::optional(u"mlab9-gone01"_s) << text.arg(u"the nearest M-Lab server"_s);
    }
    void footnoteNamesTheServer()
    {
        QFETCH(std::optional<QString>, preferred);
        QFETCH(QString, footnote);
        SpeedTabFixture panel;
        // The list holds ams01 and fra01 only, which makes mlab9-gone01 the unlisted case.
        panel.monitor->applySpeedTestServers({listedServer(u"mlab1-ams01"_s, u"Amsterdam"_s),
                                              listedServer(u"mlab1-fra01"_s, u"Frankfurt"_s)});
        panel.monitor->setPreferredSpeedTestServerMachine(preferred);
        settle();
        QCOMPARE(panel.text(u"speedTestFootnote"_s), footnote);
        // The footnote must read the same on both sub-tabs, so it is checked again after
        // switching.
        panel.click(panel.item(u"speedTestTab_history"_s));
        QCOMPARE(panel.text(u"speedTestFootnote"_s), footnote);
    }

    void runFromTheKeyboardAndHearTheEnd()
    {
        // Switches accessibility support on for the name checks in this test and off again at the
        // end, as the setting belongs to the whole application.
        QAccessible::setActive(true);
        SpeedTabFixture panel;
        panel.view.requestActivate();
        // Focus checks and key presses need an active window, so the test waits until activation
        // has happened.
        QVERIFY(QTest::qWaitForWindowActive(&panel.view));
        QQuickItem *run = panel.item(u"speedTestRunButton"_s);
        // The function belongs to the QML root object, so it is called by name through the
        // meta-object, with its argument wrapped in a QVariant.
        QMetaObject::invokeMethod(panel.view.rootObject(), "focusForOpening", Q_ARG(QVariant, true));
        // From the selected tab in reading order: the last tab, Test Now, History, Run Test.
        QStringList order;
        // The name is recorded before Tab is pressed, so four presses list four stops and leave
        // the focus on a fifth, the run button checked next.
        for (int presses = 0; presses < 4; ++presses) {
            order.append(panel.view.activeFocusItem()->objectName());
            QTest::keyClick(&panel.view, Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{u"tab_internetSpeed"_s, u"tab_channelTraffic"_s, u"speedTestTab_testNow"_s,
                                     u"speedTestTab_history"_s}));
        QCOMPARE(panel.view.activeFocusItem(), run);
        QTest::keyClick(&panel.view, Qt::Key_Space);
        settle();
        QVERIFY(panel.monitor->speedTestStatus().isRunning());

        panel.report(SpeedTestProgress{.phase = Phase::Download, .downloadMbps = 94.26});
        QAccessibleInterface *tile = QAccessible::queryAccessibleInterface(panel.item(u"speedTile_download"_s));
        QVERIFY(tile);
        // The accessible name joins the tile's label and its figure, rounded as on screen: 94.26
        // becomes 94.3.
        QCOMPARE(tile->text(QAccessible::Name), u"Download: 94.3 Mbps"_s);

        panel.end(SpeedTestStatus::completed(result(94.26, 21.04)));
        // The focus is back on the button, whose new name a screen reader speaks.
        QCOMPARE(panel.view.activeFocusItem(), run);
        // visualFocus is true only for focus gained by keyboard, so the focus mark must still be
        // there after the run has ended.
        QVERIFY(run->property("visualFocus").toBool());
        QCOMPARE(QAccessible::queryAccessibleInterface(run)->text(QAccessible::Name), u"Run Again"_s);

        // History rows are keyboard stops read as a whole, with Up and Down between them (newest first).
        panel.monitor->recordSpeedTestSnapshot(result(80, 20));
        settle();
        // The table now has two rows: the 80 just recorded is row 0 and the run's 94.26 is row 1.
        panel.click(panel.item(u"speedTestTab_history"_s));
        // The Tab reason makes this count as keyboard focus, unlike the click just before it.
        panel.item(u"speedTestHistoryRow_0"_s)->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&panel.view, Qt::Key_Down);
        QCOMPARE(panel.view.activeFocusItem(), panel.item(u"speedTestHistoryRow_1"_s));
        const QString rowName = QAccessible::queryAccessibleInterface(panel.item(u"speedTestHistoryRow_1"_s))->text(QAccessible::Name);
        // Looks for parts of the name only, since the full name may also hold the date. The 94.3
        // confirms that Down reached the older result.
        QVERIFY2(rowName.contains(u"94.3 Mbps"_s) && rowName.contains(u"Test server: Amsterdam, NL"_s), qPrintable(rowName));
        QTest::keyClick(&panel.view, Qt::Key_Up);
        QCOMPARE(panel.view.activeFocusItem(), panel.item(u"speedTestHistoryRow_0"_s));
        QAccessible::setActive(false);
    }
};

// Creates a GUI application, which the Quick view, the key events and the accessibility checks
// need.
QTEST_MAIN(SpeedTestTabTest)
#include "tst_speed_test_tab.moc"
