// SPDX-License-Identifier: MIT
// The settings screen rendered offscreen: alone over chosen inputs, and inside the panel over a monitor.
#include "panel_harness.h"
#include "wifi_monitor.h"

#include <QElapsedTimer>
#include <QFont>
#include <QScopeGuard>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the settings screen with clicks and key presses and reads the outcome from items found by
// object name. ScreenFixture loads the screen alone: the test sets its inputs as properties and
// watches the signals it emits. PanelFixture loads the whole panel over a monitor with fake
// providers, so an action can be followed through the monitor and its store and back to the texts
// shown. Both share the lookups of SettingsLookups. The server list unfolds and folds over time,
// so tests wait for it to come to rest before they click an entry or reopen it.
MLabServer mlabServer(const QString &machine, const QString &city, const QString &country)
{
    MLabServer server;
    server.machine = machine;
    server.location = MLabLocation{.country = country, .city = city};
    server.urls.downloadPath = u"wss://%1/ndt/v7/download"_s.arg(machine);
    server.urls.uploadPath = u"wss://%1/ndt/v7/upload"_s.arg(machine);
    return server;
}

const QString amsterdam = u"mlab1-ams08.mlab-oti.measurement-lab.org"_s;
const QString frankfurt = u"mlab2-fra05.mlab-oti.measurement-lab.org"_s;

QList<MLabServer> twoServers()
{
    // The order counts: the picker puts "Nearest server" at entry 0, so Amsterdam is entry 1 and
    // Frankfurt entry 2 in the tests below.
    return {mlabServer(amsterdam, u"Amsterdam"_s, u"NL"_s), mlabServer(frankfurt, u"Frankfurt"_s, u"DE"_s)};
}

/** The servers as the monitor lists them for the picker. */
QVariant serverValues(const QList<MLabServer> &servers)
{
    // An empty list of servers still gives a variant holding a list, not a null one.
    QList<SpeedTestServerOption> options;
    for (const MLabServer &server : servers)
        options.append(SpeedTestServerOption{.server = server});
    return QVariant::fromValue(options);
}

/** A preferred machine as the screen takes it: its name and whether there is one (a null QVariant: none). */
QVariantMap preferredMachine(const QVariant &machine)
{
    // A null variant turns into an empty string, so the flag is what tells "no choice" from a
    // name.
    return {{u"preferredSpeedTestServerMachine"_s, machine.toString()},
            {u"hasPreferredSpeedTestServerMachine"_s, !machine.isNull()}};
}

/** What can be looked up on a rendered settings screen, alone or in the panel. */
template<typename Harness>
struct SettingsLookups : Harness
{
    using Harness::Harness;
    using Harness::item;

    [[nodiscard]] QQuickItem *entry(int index) { return item(u"serverEntry_%1"_s.arg(index)); }
    // The check mark is looked up under its own entry because the entries share that object name.
    // isVisible() also takes the ancestors into account, so the answer means something only while
    // the list is shown.
    [[nodiscard]] bool isChecked(int entryIndex) { return item(u"checkmark"_s, entry(entryIndex))->isVisible(); }

    /** Waits until the list has finished unfolding, so its entries are where they will stay. */
    void waitUntilUnfolded() { QTRY_COMPARE(item(u"serverPicker"_s)->property("unfolding").toDouble(), 1.0); }
    /** Waits until the list has folded away: a click on the row before then finds it still unfolded. */
    void waitUntilFolded() { QTRY_COMPARE(item(u"serverPicker"_s)->property("unfolding").toDouble(), 0.0); }
};

/** The screen on its own, over inputs the test sets; what it writes and asks for is recorded. */
struct ScreenFixture final : SettingsLookups<PanelHarness>
{
    explicit ScreenFixture(const QVariantMap &inputs = {})
    {
        QVariantMap properties{
            {u"width"_s, 400},
            {u"permissionText"_s, u"Location access is enabled. The app can show SSID and related Wi-Fi metadata."_s},
            {u"locationButtonTitle"_s, u"Revoque Location Access"_s},
        };
        // Inserted after the defaults, so an input with the same name replaces the default.
        properties.insert(inputs);
        QVERIFY2(loadFile(u"SettingsScreen.qml"_s, properties), qPrintable(errors()));
        QVERIFY(showAndWait());
    }

    [[nodiscard]] QObject *screen() const { return root(); }
    /** The theme; the panel root sets its appearance and paused flags, here the test does. */
    [[nodiscard]] QObject *theme() const
    {
        // The name is evaluated in the root item's own context, which gives the very theme object
        // that the screen's bindings read.
        QQmlExpression expression(qmlContext(root()), root(), u"Theme"_s);
        return expression.evaluate().value<QObject *>();
    }
    // Bindings that depend on the input are updated within this call, so a test may read the
    // result on its next line.
    void set(const char *input, const QVariant &value) { screen()->setProperty(input, value); }
};

/** The panel over a monitor fed by fake providers, turned to its settings screen. */
struct PanelFixture final : SettingsLookups<FakeEnvironmentPanel>
{
    PanelFixture()
    {
        // The fakes get their answers before the panel loads, so a request made while it loads
        // already finds one.
        environment.samples->answerEachCallWith(connectedSnapshot(u"Harbour View"_s, QDateTime::currentDateTimeUtc()));
        environment.externalAddresses->answerEachCallWith(u"203.0.113.57"_s);
        QVERIFY(load());
        QVERIFY(showAndWait());
        // Key presses depend on item focus, and an item has active focus only in an active window.
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // A function written in QML takes its parameters as QVariant, so the name has to be passed
        // as one.
        QMetaObject::invokeMethod(root(), "showScreen", Q_ARG(QVariant, u"settings"_s));
        // At x 0 the screen has arrived. Clicks aim at item positions, so they must not start
        // while it is still moving.
        QTRY_COMPARE(item(u"settingsScreen"_s)->x(), 0.0);
    }

    [[nodiscard]] QString activeScreen() const { return root()->property("activeScreen").toString(); }
    [[nodiscard]] bool isExpanded() { return item(u"serverPicker"_s)->property("isExpanded").toBool(); }
};

QFont::Weight weightOf(QQuickItem *text)
{
    return QFont::Weight(text->property("font").value<QFont>().weight());
}

} // namespace

class SettingsScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each data row. failOnWarning() holds for the current test
    // only, so setting it once for the whole class would not do.
    void init()
    {
        // A mistyped text key shows the key itself; the screen must stay quiet.
        QTest::failOnWarning(QRegularExpression(u"string table does not have|no item named"_s));
    }

    void tenSecondsSitsAtPositionThreeAndMovingToOneWrites2_5()
    {
        PanelFixture panel;
        panel.monitor->setPollingInterval(10);
        QQuickItem *slider = panel.item(u"pollingIntervalSlider"_s);
        // The options are 1, 2.5, 5, 10 and 30 seconds at positions 0 to 4, so 10 sits at 3 and
        // the slider ends at 4.
        QCOMPARE(slider->property("value").toDouble(), 3.0);
        QCOMPARE(slider->property("to").toDouble(), 4.0);
        QCOMPARE(panel.text(u"currentIntervalLabel"_s), u"10s"_s);
        QCOMPARE(weightOf(panel.item(u"intervalLabel_3"_s)), QFont::DemiBold);
        // The label of the current option is the only one in the heavier weight.
        for (const int other : {0, 1, 2, 4})
            QCOMPARE(weightOf(panel.item(u"intervalLabel_%1"_s.arg(other))), QFont::Medium);

        // The arrow keys move one option at a time, each step written at once.
        slider->forceActiveFocus(Qt::TabFocusReason);
        panel.press(Qt::Key_Left);
        // From position 3 to 2, which is 5 seconds; the next press reaches position 1, 2.5
        // seconds.
        QCOMPARE(panel.monitor->pollingInterval(), 5.0);
        panel.press(Qt::Key_Left);
        QCOMPARE(panel.monitor->pollingInterval(), 2.5);
        // The step must reach the store as well as the monitor.
        QCOMPARE(panel.environment.store->number(u"pollingInterval"_s), std::optional(2.5));
        QCOMPARE(slider->property("value").toDouble(), 1.0);
        QCOMPARE(panel.text(u"currentIntervalLabel"_s), u"2.5s"_s);
        QCOMPARE(weightOf(panel.item(u"intervalLabel_1"_s)), QFont::DemiBold);
        QCOMPARE(weightOf(panel.item(u"intervalLabel_3"_s)), QFont::Medium);
        QCOMPARE(slider->property("valueText").toString(), u"2.5s"_s);

        // Right goes back up; past the last option nothing moves. The option labels read in English.
        for (int presses = 0; presses < 5; ++presses)
            panel.press(Qt::Key_Right);
        // The slider stood at position 1, so three of the five presses reach position 4 and the
        // last two find nothing further.
        QCOMPARE(panel.monitor->pollingInterval(), 30.0);
        QStringList labels;
        for (int index = 0; index < 5; ++index)
            labels << panel.text(u"intervalLabel_%1"_s.arg(index));
        QCOMPARE(labels, (QStringList{u"1s"_s, u"2.5s"_s, u"5s"_s, u"10s"_s, u"30s"_s}));
    }

    void anIntervalThatIsNoOptionShowsAtTheFirstPositionUnderItsOwnLabel()
    {
        ScreenFixture screen({{u"pollingInterval"_s, 3.0}});
        // The signal is declared in QML and has no C++ member to point at, hence the string form.
        QSignalSpy written(screen.screen(), SIGNAL(pollingIntervalWritten(double)));
        QCOMPARE(screen.item(u"pollingIntervalSlider"_s)->property("value").toDouble(), 0.0);
        QCOMPARE(screen.text(u"currentIntervalLabel"_s), u"3s"_s);
        // No option is in force, so no label may stand out, not even the one under the slider's
        // position.
        for (int index = 0; index < 5; ++index)
            QCOMPARE(weightOf(screen.item(u"intervalLabel_%1"_s.arg(index))), QFont::Medium);
        // Showing the screen must not write anything: otherwise the 3 seconds would turn into 1
        // second just because the slider rests at 0.
        QVERIFY(written.isEmpty());

        // Moving from there writes the option reached.
        screen.item(u"pollingIntervalSlider"_s)->forceActiveFocus(Qt::TabFocusReason);
        // The step starts from the position shown, 0, and so lands on position 1, 2.5 seconds.
        screen.press(Qt::Key_Right);
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.first().first().toDouble(), 2.5);
    }

    void pickerAndRefresh_data()
    {
        QTest::addColumn<QVariant>("servers");
        QTest::addColumn<QVariant>("preferred");
        QTest::addColumn<bool>("isMuted");
        QTest::addColumn<bool>("isRefreshing");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<bool>("pickerActs");
        QTest::addColumn<QString>("refreshTitle");
        QTest::addColumn<bool>("refreshActs");
        const QVariant two = serverValues(twoServers());
        // This variant's isNull() is true, which preferredMachine() turns into a cleared flag.
        const QVariant none = QVariant::fromValue(nullptr);
        QTest::addRow("empty list: nearest, cannot open, Refresh acts")
            << serverValues({}) << none << false << false << u"Nearest server"_s << false << u"Refresh"_s << true;
        QTest::addRow("a preferred machine the list lacks reads nearest")
            << two << QVariant(u"mlab3-lis01.mlab-oti.measurement-lab.org"_s) << false << false << u"Nearest server"_s
            << true << u"Refresh"_s << true;
        QTest::addRow("a listed machine reads its city")
            << two << QVariant(frankfurt) << false << false << u"Frankfurt, DE"_s << true << u"Refresh"_s << true;
        // The list is there and the screen is not muted, so the running refresh alone is what
        // disables both controls.
        QTest::addRow("refreshing: Refreshing..., nothing acts")
            << two << none << false << true << u"Nearest server"_s << false << u"Refreshing..."_s << false;
        // The choice stays readable while paused; only acting on it is blocked.
        QTest::addRow("paused: nothing acts")
            << two << QVariant(amsterdam) << true << false << u"Amsterdam, NL"_s << false << u"Refresh"_s << false;
    }
    void pickerAndRefresh()
    {
        QFETCH(QVariant, servers);
        QFETCH(QVariant, preferred);
        QFETCH(bool, isMuted);
        QFETCH(bool, isRefreshing);
        QFETCH(QString, selection);
        QFETCH(bool, pickerActs);
        QFETCH(QString, refreshTitle);
        QFETCH(bool, refreshActs);
        QVariantMap inputs{{u"availableSpeedTestServers"_s, servers},
                           {u"isMuted"_s, isMuted},
                           {u"isRefreshingSpeedTestServers"_s, isRefreshing}};
        inputs.insert(preferredMachine(preferred));
        ScreenFixture screen(inputs);
        QCOMPARE(screen.text(u"selectionText"_s), selection);
        QQuickItem *row = screen.item(u"serverPickerRow"_s);
        QCOMPARE(row->isEnabled(), pickerActs);
        QCOMPARE(screen.text(u"refreshServersButton"_s), refreshTitle);
        QCOMPARE(screen.item(u"refreshServersButton"_s)->isEnabled(), refreshActs);

        // The row is clicked in every case, including those where it is disabled and the click
        // must change nothing.
        screen.click(row);
        // Where the picker must not open, this passes at once, and the flag checked next confirms
        // that no unfolding has begun.
        QTRY_COMPARE(screen.item(u"serverListClip"_s)->isVisible(), pickerActs);
        QCOMPARE(screen.screen()->property("isServerListExpanded").toBool(), pickerActs);
    }

    void aPreferredMachineTheListLacksChecksNoEntry()
    {
        QVariantMap inputs{{u"availableSpeedTestServers"_s, serverValues(twoServers())}};
        // The selection text falls back to "Nearest server" for such a machine, but the check mark
        // does not: marking entry 0 would claim a choice that was not made.
        inputs.insert(preferredMachine(u"mlab3-lis01.mlab-oti.measurement-lab.org"_s));
        ScreenFixture screen(inputs);
        screen.click(screen.item(u"serverPickerRow"_s));
        screen.waitUntilUnfolded();
        QCOMPARE(screen.text(u"serverEntry_0"_s), u"Nearest server"_s);
        QCOMPARE(screen.text(u"serverEntry_1"_s), u"Amsterdam, NL"_s);
        QCOMPARE(screen.text(u"serverEntry_2"_s), u"Frankfurt, DE"_s);
        for (int index = 0; index < 3; ++index)
            QVERIFY(!screen.isChecked(index));

        // With nothing preferred the nearest server carries the check mark.
        screen.set("hasPreferredSpeedTestServerMachine", false);
        // The machine's name is still set at this point; only the flag was cleared, so the flag
        // alone decides.
        QVERIFY(screen.isChecked(0));
        QVERIFY(!screen.isChecked(1));
    }

    void whilePausedOnlyTheLocationButtonActs()
    {
        ScreenFixture screen({{u"availableSpeedTestServers"_s, serverValues(twoServers())}, {u"isMuted"_s, true}});
        // Set beside isMuted because no panel root is there to keep the theme in step with the
        // screen.
        screen.theme()->setProperty("isPaused", true);
        QSignalSpy locationRequests(screen.screen(), SIGNAL(requestLocationAccess()));
        QSignalSpy clears(screen.screen(), SIGNAL(clearStoredSpeedTestData()));
        QSignalSpy refreshes(screen.screen(), SIGNAL(refreshSpeedTestServers()));
        // Each control is both read as disabled and clicked, so a button that looks disabled but
        // still emits its signal is caught too.
        for (const QString &name : {u"refreshServersButton"_s, u"serverPickerRow"_s, u"clearStoredDataButton"_s}) {
            QVERIFY2(!screen.item(name)->isEnabled(), qPrintable(name));
            screen.click(screen.item(name));
        }
        QVERIFY(clears.isEmpty());
        QVERIFY(refreshes.isEmpty());
        QVERIFY(!screen.screen()->property("isServerListExpanded").toBool());

        // Drawn gray: the text buttons and the slider take the muted accent.
        const QColor gray = screen.item(u"refreshServersButton"_s)->property("textColor").value<QColor>();
        // The items are compared with one another, so the test needs no fixed gray. That this gray
        // differs from the normal colour is shown below, once the pause is lifted.
        QCOMPARE(screen.item(u"clearStoredDataButton"_s)->property("textColor").value<QColor>(), gray);
        QCOMPARE(screen.item(u"pollingIntervalSlider"_s)->property("tint").value<QColor>(), gray);
        screen.set("isMuted", false);
        screen.theme()->setProperty("isPaused", false);
        QVERIFY(screen.item(u"refreshServersButton"_s)->property("textColor").value<QColor>() != gray);
        QVERIFY(screen.item(u"clearStoredDataButton"_s)->property("textColor").value<QColor>() != gray);
        // Paused again, since the location button has to be tried in that state.
        screen.set("isMuted", true);
        screen.theme()->setProperty("isPaused", true);

        QQuickItem *location = screen.item(u"locationButton"_s);
        QVERIFY(location->isEnabled());
        QCOMPARE(location->property("text").toString(), u"Revoque Location Access"_s);
        screen.click(location);
        // Exactly one request: the clicks on the other buttons must not have led to one.
        QCOMPARE(locationRequests.size(), 1);
    }

    void aListThatEmptiesWhileUnfoldedStaysOpenWithEntriesDisabled()
    {
        ScreenFixture screen({{u"availableSpeedTestServers"_s, serverValues(twoServers())}});
        screen.click(screen.item(u"serverPickerRow"_s));
        screen.waitUntilUnfolded();
        QVERIFY(screen.entry(2)->isEnabled());

        // Emptied from outside while open. The list must not fold under the user's pointer, yet
        // nothing in it may be chosen any more.
        screen.set("availableSpeedTestServers", serverValues({}));
        QVERIFY(screen.screen()->property("isServerListExpanded").toBool());
        QVERIFY(screen.item(u"serverListClip"_s)->isVisible());
        QCOMPARE(screen.text(u"serverEntry_0"_s), u"Nearest server"_s);
        QVERIFY(!screen.entry(0)->isEnabled());
        // Two servers gave three entries; with none, just the nearest server's entry is left.
        QCOMPARE(screen.item(u"serverPicker"_s)->property("entries").toList().size(), 1);
        QVERIFY(!screen.item(u"serverPickerRow"_s)->isEnabled());

        // Likewise while a refresh runs: open, entries disabled, until the list is back.
        screen.set("isRefreshingSpeedTestServers", true);
        // The servers come back while the refresh still runs, so the entry checked next is
        // disabled because of the refresh and not for want of a list.
        screen.set("availableSpeedTestServers", serverValues(twoServers()));
        QVERIFY(!screen.entry(1)->isEnabled());
        screen.set("isRefreshingSpeedTestServers", false);
        QVERIFY(screen.entry(1)->isEnabled());
    }

    void foldsAndUnfoldsInAFifthOfASecond()
    {
        ScreenFixture screen({{u"availableSpeedTestServers"_s, serverValues(twoServers())}});
        QQuickItem *clip = screen.item(u"serverListClip"_s);
        QCOMPARE(clip->height(), 0.0);
        QElapsedTimer clock;
        // Started before the click, so the measured time covers the whole unfolding.
        clock.start();
        screen.click(screen.item(u"serverPickerRow"_s));
        // The symbol changes with the click, not at the end of the movement.
        QCOMPARE(screen.item(u"chevron"_s)->property("name").toString(), u"fold"_s);
        // The clip's full height is the list's own height and 8 more.
        const double fullHeight = screen.item(u"serverList"_s)->implicitHeight() + 8;
        // Under way at first, then complete: it grows rather than jumps.
        QVERIFY(clip->height() < fullHeight);
        QTRY_COMPARE(clip->height(), fullHeight);
        // Only a lower bound is checked, set below the nominal 200 ms: a slow machine takes longer
        // and still passes, while a jump straight to full height fails.
        QVERIFY2(clock.elapsed() >= 150, qPrintable(QString::number(clock.elapsed())));

        screen.click(screen.item(u"serverPickerRow"_s));
        QCOMPARE(screen.item(u"chevron"_s)->property("name").toString(), u"unfold"_s);
        // Still visible right after the click, because it is hidden only once it has folded away.
        QVERIFY(clip->isVisible());
        QTRY_VERIFY(!clip->isVisible());
    }

    void theRefreshFailureShowsInRedUntilTheMonitorClearsIt()
    {
        PanelFixture panel;
        QQuickItem *error = panel.item(u"refreshErrorText"_s);
        QVERIFY(!error->isVisible());

        // Holding the call keeps the refresh pending, so the state in between can be read before
        // the test supplies the answer.
        panel.environment.locates->holdEachCall();
        panel.click(panel.item(u"refreshServersButton"_s));
        QCOMPARE(panel.text(u"refreshServersButton"_s), u"Refreshing..."_s);
        QVERIFY(!panel.item(u"refreshServersButton"_s)->isEnabled());
        QVERIFY(panel.environment.locates->answer(SpeedTestError{u"The Locate service answered 503."_s}));
        settle();
        QVERIFY(error->isVisible());
        QCOMPARE(error->property("text").toString(),
                 u"Couldn't refresh speed test servers: The Locate service answered 503."_s);
        const QColor red = error->property("color").value<QColor>();
        // Ranges rather than one value, so the theme may change its shade: (255, 69, 58) passes,
        // while an orange such as (255, 159, 10) fails on green.
        QVERIFY2(red.red() > 200 && red.green() < 100 && red.blue() < 100, qPrintable(red.name()));
        QCOMPARE(panel.text(u"refreshServersButton"_s), u"Refresh"_s);

        // The next refresh clears it when it starts, and a list arrives.
        panel.click(panel.item(u"refreshServersButton"_s));
        // Checked before the call is answered: starting the refresh clears the text, not its
        // success.
        QVERIFY(!error->isVisible());
        QVERIFY(panel.environment.locates->answer(twoServers()));
        settle();
        QVERIFY(!error->isVisible());
        QCOMPARE(panel.monitor->availableSpeedTestServers().size(), 2);
    }

    void chosenServerIsStoredAndClearingForgetsIt()
    {
        PanelFixture panel;
        // Hands the list straight to the monitor, so no refresh is needed to fill the picker.
        panel.monitor->applySpeedTestServers(twoServers());
        panel.click(panel.item(u"serverPickerRow"_s));
        panel.waitUntilUnfolded();
        QVERIFY(panel.isChecked(0));
        panel.click(panel.entry(2));
        QCOMPARE(panel.monitor->preferredSpeedTestServerMachine(), std::optional(frankfurt));
        QCOMPARE(panel.environment.store->text(u"preferredSpeedTestServerMachine"_s), std::optional(frankfurt));
        // The flag drops with the choice, while the list itself is still folding.
        QVERIFY(!panel.isExpanded());
        QCOMPARE(panel.text(u"selectionText"_s), u"Frankfurt, DE"_s);
        // A click now would meet a list in motion, and the next step has to open it from rest.
        panel.waitUntilFolded();

        // Back to the nearest server: nothing preferred, nothing stored.
        panel.click(panel.item(u"serverPickerRow"_s));
        panel.waitUntilUnfolded();
        QVERIFY(panel.isChecked(2));
        panel.click(panel.entry(0));
        // The nearest server is the absence of a choice, so both monitor and store hold no value
        // rather than an empty name.
        QCOMPARE(panel.monitor->preferredSpeedTestServerMachine(), std::nullopt);
        QCOMPARE(panel.environment.store->text(u"preferredSpeedTestServerMachine"_s), std::nullopt);

        // Clear Stored Data acts at once: list, choice and history go.
        panel.monitor->setPreferredSpeedTestServerMachine(amsterdam);
        // The line before sets a choice again, so there is one to clear.
        panel.click(panel.item(u"clearStoredDataButton"_s));
        QVERIFY(panel.monitor->availableSpeedTestServers().isEmpty());
        QCOMPARE(panel.monitor->preferredSpeedTestServerMachine(), std::nullopt);
        // The cached server list has to leave the store too, not just the monitor's memory.
        QCOMPARE(panel.environment.store->data(u"cachedSpeedTestServers"_s), std::nullopt);
        QCOMPARE(panel.text(u"selectionText"_s), u"Nearest server"_s);
        // With the list gone there is nothing to pick from, as in the empty-list case above.
        QVERIFY(!panel.item(u"serverPickerRow"_s)->isEnabled());
    }

    void theKeyboardOpensChoosesAndFoldsBeforeLeaving()
    {
        PanelFixture panel;
        panel.monitor->applySpeedTestServers(twoServers());
        QQuickItem *row = panel.item(u"serverPickerRow"_s);
        row->forceActiveFocus(Qt::TabFocusReason);

        // Space, Return and Enter each toggle the list: open, closed, open.
        panel.press(Qt::Key_Space);
        QVERIFY(panel.isExpanded());
        panel.press(Qt::Key_Return);
        QVERIFY(!panel.isExpanded());
        panel.press(Qt::Key_Enter);
        QVERIFY(panel.isExpanded());
        panel.waitUntilUnfolded();

        panel.press(Qt::Key_Down);
        // The first Down moves from the row into the list.
        QCOMPARE(panel.focused(), panel.entry(0));
        panel.press(Qt::Key_Down);
        panel.press(Qt::Key_Down);
        panel.press(Qt::Key_Down); // stays on the last
        // Three more presses, but only two entries lie below entry 0, so the last press has no
        // effect.
        QCOMPARE(panel.focused(), panel.entry(2));
        panel.press(Qt::Key_Up);
        QCOMPARE(panel.focused(), panel.entry(1));
        panel.press(Qt::Key_Return);
        QCOMPARE(panel.monitor->preferredSpeedTestServerMachine(), std::optional(amsterdam));
        QVERIFY(!panel.isExpanded());
        // The chosen entry is about to be hidden, so focus goes back to the row and the keyboard
        // user can carry on from there.
        QCOMPARE(panel.focused(), row);

        // Escape folds an open list first, then leaves the screen, then closes the panel.
        QSignalSpy closeRequests(panel.view.rootObject(), SIGNAL(closeRequested()));
        panel.press(Qt::Key_Space);
        panel.press(Qt::Key_Down);
        // Down was pressed without waiting for the unfolding this time, so the focus is polled
        // for.
        QTRY_COMPARE(panel.focused(), panel.entry(0));
        panel.press(Qt::Key_Escape);
        // Each Escape undoes one level only. The screen checked next must still be the settings,
        // or the key would have done two things at once.
        QVERIFY(!panel.isExpanded());
        QCOMPARE(panel.activeScreen(), u"settings"_s);
        QCOMPARE(panel.focused(), row);
        panel.press(Qt::Key_Escape);
        QCOMPARE(panel.activeScreen(), u"dashboard"_s);
        // Leaving the screen must not also ask for the panel to close; that takes the third
        // Escape.
        QVERIFY(closeRequests.isEmpty());
        panel.press(Qt::Key_Escape);
        QCOMPARE(closeRequests.size(), 1);
    }

    void comingBackStartsFolded()
    {
        PanelFixture panel;
        panel.monitor->applySpeedTestServers(twoServers());
        panel.click(panel.item(u"serverPickerRow"_s));
        QVERIFY(panel.isExpanded());
        // Leaves with the list still open, without folding it by hand.
        panel.click(panel.item(u"backButton"_s));
        QCOMPARE(panel.activeScreen(), u"dashboard"_s);
        QMetaObject::invokeMethod(panel.view.rootObject(), "showScreen", Q_ARG(QVariant, u"settings"_s));
        QVERIFY(!panel.isExpanded());
        // Read without waiting: the list must not be seen folding when the screen comes back.
        QVERIFY(!panel.item(u"serverListClip"_s)->isVisible());
    }

    void theLocationCardSaysAccessIsAlwaysThereOnLinux()
    {
        PanelFixture panel;
        // ScreenFixture supplies these same texts itself, so only a test through the panel can
        // show that the panel provides them.
        QCOMPARE(panel.text(u"permissionText"_s),
                 u"Location access is enabled. The app can show SSID and related Wi-Fi metadata."_s);
        QCOMPARE(panel.text(u"locationButton"_s), u"Revoque Location Access"_s);
    }

    void aDecimalCommaLocaleReads2Comma5()
    {
        // A default-constructed QLocale is a copy of the current default, so it must be taken
        // before setDefault().
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Restores the default even when a check fails and returns early; otherwise later tests
        // would read numbers in the German form.
        const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
        // Built after the locale is switched, so its labels are formatted with the decimal comma
        // from the start.
        ScreenFixture screen({{u"pollingInterval"_s, 2.5}});
        QCOMPARE(screen.text(u"intervalLabel_1"_s), u"2,5s"_s);
        QCOMPARE(screen.text(u"currentIntervalLabel"_s), u"2,5s"_s);
        // A whole number has no decimal part and reads the same in both locales.
        QCOMPARE(screen.text(u"intervalLabel_4"_s), u"30s"_s);
    }

    void theLogoIsDrawnInBothAppearances()
    {
        for (const bool isDark : {false, true}) {
            ScreenFixture screen;
            screen.theme()->setProperty("isDark", isDark);
            // The view's colour is what lies behind the screen here, so it is set to suit the
            // appearance being tested.
            screen.view.setColor(isDark ? QColor(u"#1a1f2b"_s) : QColor(Qt::white));
            QQuickItem *logo = screen.item(u"pelorinLogo"_s);
            // The picture may load after the item exists, and grabbing the window earlier could
            // find the area empty.
            QTRY_COMPARE(logo->property("status").toInt(), 1); // Image.Ready
            QCOMPARE(logo->height(), 18.0);
            const QImage picture = screen.view.grabWindow();
            // Rounded outwards to whole pixels. The scene coordinates are used directly as
            // positions in the picture, which fits a device pixel ratio of 1.
            const QRect area = logo->mapRectToScene(QRectF(0, 0, logo->width(), logo->height())).toAlignedRect();
            // Something other than the background is drawn where the logo is.
            const QRgb corner = picture.pixel(area.topLeft() - QPoint(2, 2));
            int drawn = 0;
            // QRect's bottom() and right() are the last row and column inside it, hence "<=" in
            // both loops.
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    drawn += picture.pixel(x, y) != corner ? 1 : 0;
            }
            // The reference pixel lies two pixels up and left of the logo. More than 100 pixels
            // must differ from it, so a few stray edge pixels do not count as a drawn logo.
            QVERIFY2(drawn > 100, qPrintable(u"%1 pixels drawn"_s.arg(drawn)));
        }
    }
};

QTEST_MAIN(SettingsScreenTest)
#include "tst_settings_screen.moc"
