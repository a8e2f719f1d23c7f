// SPDX-License-Identifier: MIT
// The panel as a person sees it: rendered offscreen over a monitor fed by a fake link.
#include "location_authorizer.h"
#include "panel_harness.h"
#include "preferences_store.h"
#include "wifi_monitor.h"

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/** The link the panel shows: documentation addresses, so a screenshot names no real network. */
WiFiSnapshot panelSnapshot()
{
    // The sample carries the present time because the fixture runs the monitor on the real clock.
    return connectedSnapshot(u"Harbour View"_s, QDateTime::currentDateTimeUtc(), u"02:00:5e:10:00:01"_s,
                             u"192.0.2.23"_s, u"192.0.2.1"_s);
}

/** Counts what the QML engine would fetch over the network. */
class CountingNetworkFactory final : public QQmlNetworkAccessManagerFactory
{
public:
    // createRequest is the virtual function behind get, post and the other calls of a network
    // manager, so overriding this one is enough to count them.
    class Manager final : public QNetworkAccessManager
    {
    public:
        // The count belongs to the factory, and the manager only points to it, so the factory has
        // to outlive the managers it creates.
        explicit Manager(int *count, QObject *parent) : QNetworkAccessManager(parent), m_count(count) {}

    protected:
        QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override
        {
            // Counted before the request is handed on, so one that fails later is counted too.
            ++*m_count;
            return QNetworkAccessManager::createRequest(operation, request, data);
        }

    private:
        int *m_count;
    };

    // The parent passed in by the engine owns the new manager; the factory keeps no pointer to it.
    QNetworkAccessManager *create(QObject *parent) override { return new Manager(&requestCount, parent); }
    int requestCount = 0;
};

/** A monitor whose every sample is `sample`, and the panel over it. */
struct PanelFixture : FakeEnvironmentPanel
{
    // The order matters: the fake answers are in place before the monitor starts, and the network
    // factory is set before the QML is loaded, because the engine has to have it before it creates
    // its network manager. A null factory leaves the engine's default.
    explicit PanelFixture(const WiFiSnapshot &firstSample,
                          std::optional<QString> externalAddress = u"203.0.113.57"_s,
                          int locationStatus = int(LocationAuthorizationStatus::AuthorizedAlways),
                          QQmlNetworkAccessManagerFactory *networkFactory = nullptr)
        : FakeEnvironmentPanel(locationStatus)
        , sample(std::make_shared<WiFiSnapshot>(firstSample))
    {
        // The lambda shares ownership of the sample and reads it anew on each call, so a test that
        // assigns to *sample changes what the next refresh delivers.
        environment.samples->answerEachCallFrom([sample = sample] { return *sample; });
        environment.externalAddresses->answerEachCallWith(externalAddress);
        startMonitor(Clock::Real); // the panel's times are real ones

        if (networkFactory)
            view.engine()->setNetworkAccessManagerFactory(networkFactory);
        // On a failed load the check returns from this constructor, which skips the refresh and
        // the showing of the window.
        QVERIFY2(load(), qPrintable(errors()));
        refresh();
        view.show();
    }

    /** As when a screen reader starts: the items then publish their names and roles. */
    static void startScreenReader() { QAccessible::setActive(true); }

    // Shared with the answering lambda. Change the object it points to; putting another pointer
    // here would leave the lambda reading the old one.
    std::shared_ptr<WiFiSnapshot> sample;
};

/** Every Text-like item under `item` (Text, TextInput), with the text format it uses. */
void collectTextFormats(QQuickItem *item, QList<std::pair<QString, int>> &formats)
{
    // Compares class names along the inheritance chain at run time, so it needs no private Qt
    // header and also matches types derived from Text in QML.
    if (item->inherits("QQuickText"))
        formats.append({item->property("text").toString(), item->property("textFormat").toInt()});
    // Follows the visual tree regardless of visibility, so texts on hidden screens are collected
    // as well.
    for (QQuickItem *child : item->childItems())
        collectTextFormats(child, formats);
}

constexpr int plainTextFormat = 0; // Text.PlainText

/** "tile_rate/metricTitle": the item's name under the nearest named ancestor, so equal names read apart. */
QString pathOf(QQuickItem *item)
{
    // Focus may be on no item at all. A readable placeholder then shows up in the failed
    // comparison instead of a crash.
    if (!item)
        return u"(none)"_s;
    QString path = item->objectName();
    // Stops at the first match on the way up. A copyButton inside address_local gives
    // "address_local/copyButton"; tab_wifiStats has no such ancestor and keeps its plain name.
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (parent->objectName().startsWith(u"tile_"_s) || parent->objectName().startsWith(u"address_"_s))
            return parent->objectName() + u'/' + path;
    }
    return path;
}

/** What a screen reader is told about an item. */
struct AccessibleView
{
    // The defaults describe an object without an accessible interface: no role, no name, and
    // invisible.
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    bool isFocusable = false;
    bool isInvisible = true;
};

AccessibleView accessibleView(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        return {};
    // The values are given by position, so they must follow the order of the fields above. They
    // are a copy of the moment; a test that expects a change has to ask again.
    return {interface->role(), interface->text(QAccessible::Name), interface->text(QAccessible::Description),
            bool(interface->state().focusable), bool(interface->state().invisible)};
}

/** Whether a screen reader offers it as something to operate (Qt also marks static texts focusable). */
bool isControl(QAccessibleInterface *interface)
{
    switch (interface->role()) {
    case QAccessible::Button:
    case QAccessible::PageTab:
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
    case QAccessible::Slider:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::SpinBox:
        return true;
    case QAccessible::EditableText:
        // A read-only text, such as an address, is something to read and not to operate.
        return !interface->state().readOnly;
    default:
        return false;
    }
}

/** Every accessible object below `interface` that is on screen. */
void collectShown(QAccessibleInterface *interface, QList<QAccessibleInterface *> &shown)
{
    for (int i = 0; i < interface->childCount(); ++i) {
        QAccessibleInterface *child = interface->child(i);
        // An invisible child is skipped together with everything below it, whatever state its
        // descendants report.
        if (!child || child->state().invisible)
            continue;
        // Added before its own children, so the list runs depth first, in the order that the
        // control names are later compared in.
        shown.append(child);
        collectShown(child, shown);
    }
}

} // namespace

// Each test builds its own PanelFixture, so no panel state passes from one to the next; the
// clipboard is the exception. Items are found by objectName and read through property names, which
// makes both part of the contract with the QML: renaming one there breaks tests here without a
// compile error.
class PanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row. That is needed because Qt drops the
    // failOnWarning patterns when a test function ends.
    void init()
    {
        // A mistyped text key shows the key itself; the run-time check of the panel must stay quiet.
        QTest::failOnWarning(QRegularExpression(u"string table does not have"_s));
    }

    void markupInOutsideTextsIsShownLiterally()
    {
        // A local server on a port chosen by the system. The markup names that port, so a text
        // that rendered it as rich text and loaded the image would connect here.
        QTcpServer trap;
        QVERIFY(trap.listen(QHostAddress::LocalHost));
        const QString markup = u"<img src=\"http://127.0.0.1:%1/x\">"_s.arg(trap.serverPort());
        WiFiSnapshot snapshot = panelSnapshot();
        snapshot.networkName = markup;
        snapshot.bandLabel = u"<b>5 GHz</b>"_s;
        // Declared before the panel so that it is destroyed after the engine that uses it.
        CountingNetworkFactory factory;
        PanelFixture panel(snapshot, markup, int(LocationAuthorizationStatus::AuthorizedAlways), &factory);
        // The external address arrives asynchronously. Without the wait, the texts could be
        // collected before the markup is among them.
        QTRY_COMPARE(panel.monitor->externalIPAddress(), markup);

        QCOMPARE(panel.item(u"networkName"_s)->property("text").toString(), markup);
        QList<std::pair<QString, int>> formats;
        collectTextFormats(panel.view.rootObject(), formats);
        // Keeps the loop below from passing on an empty or nearly empty list.
        QVERIFY(formats.size() > 20);
        for (const auto &[text, format] : formats)
            QVERIFY2(format == plainTextFormat, qPrintable(u"not plain text: "_s + text));

        // Runs the event loop long enough for a stray fetch to begin; the two checks for "nothing
        // happened" would mean little right after loading.
        QTest::qWait(300);
        QVERIFY(!trap.hasPendingConnections());
        // Complements the trap: the counter sees requests to any host made through the engine, the
        // trap sees connections to its port.
        QCOMPARE(factory.requestCount, 0);
    }

    // The rows sit on the edges of the colour ranges. 19.6 reads "20 ms" and is still green while
    // 20.0 is orange, so the colour goes by the measured value and not by the rounded text. 12.5
    // has to read 13, where rounding to even would give 12.
    void latencyTile_data()
    {
        QTest::addColumn<std::optional<double>>("pingMS");
        QTest::addColumn<bool>("isPaused");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        const QColor green(52, 199, 89), orange(255, 149, 0), red(255, 59, 48), gray(142, 142, 147);
        QTest::addRow("19.6 ms reads 20 ms in green") << std::optional(19.6) << false << u"20 ms"_s << green;
        QTest::addRow("20 ms is orange") << std::optional(20.0) << false << u"20 ms"_s << orange;
        QTest::addRow("50 ms is red") << std::optional(50.0) << false << u"50 ms"_s << red;
        QTest::addRow("12.5 ms rounds away from zero") << std::optional(12.5) << false << u"13 ms"_s << green;
        QTest::addRow("no latency is gray even while monitoring") << std::optional<double>() << false << u"Unavailable"_s << gray;
        QTest::addRow("paused turns the tint gray") << std::optional(3.0) << true << u"3 ms"_s << gray;
    }
    void latencyTile()
    {
        QFETCH(std::optional<double>, pingMS);
        QFETCH(bool, isPaused);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        WiFiSnapshot snapshot = panelSnapshot();
        snapshot.pingMS = pingMS;
        PanelFixture panel(snapshot);
        // Pausing comes after the fixture has taken its sample, so the tile keeps its value and
        // only the tint changes.
        panel.monitor->setEnabled(!isPaused);

        QQuickItem *value = panel.item(u"metricValue"_s, panel.item(u"tile_latency"_s));
        QVERIFY(value);
        QCOMPARE(value->property("text").toString(), text);
        const QColor shown = value->property("color").value<QColor>();
        // rgb() leaves out the alpha, which is compared separately below.
        QCOMPARE(shown.rgb(), color.rgb());
        // Paused means an opacity of 0.8. Rounding to tenths absorbs the small error of a stored
        // alpha: about 0.8 times 10 rounds to 8, full opacity gives 10.
        QCOMPARE(qRound(shown.alphaF() * 10), isPaused ? 8 : 10);
    }

    void sixCellsInOrder()
    {
        PanelFixture panel(panelSnapshot());
        QQuickItem *grid = panel.item(u"metricGrid"_s);
        QVERIFY(grid);
        QStringList cells;
        // The names are taken from all children of the grid, so an additional child, even an
        // unnamed one, fails the comparison as surely as a wrong order.
        for (QQuickItem *child : grid->childItems())
            cells.append(child->objectName());
        QCOMPARE(cells, (QStringList{u"tile_rate"_s, u"tile_snr"_s, u"tile_signal"_s, u"tile_noise"_s,
                                     u"tile_latency"_s, u"tile_quality"_s}));
        QCOMPARE(panel.item(u"statusWord"_s)->property("text").toString(), u"Healthy"_s);
        QCOMPARE(panel.item(u"metricValue"_s, panel.item(u"tile_rate"_s))->property("text").toString(), u"866 Mbps"_s);
    }

    void noiseTileMarksAnEstimate()
    {
        WiFiSnapshot snapshot = panelSnapshot();
        PanelFixture panel(snapshot);
        // The same item is checked before and after the refresh, so the tile has to update in
        // place and not be rebuilt.
        QQuickItem *note = panel.item(u"metricValueNote"_s, panel.item(u"tile_noise"_s));
        QVERIFY(note);
        QVERIFY(!note->isVisible());

        // The fixture holds its own copy of the sample, so this change reaches the panel only
        // through the assignment to *panel.sample and the refresh after it.
        snapshot.isNoiseEstimated = true;
        *panel.sample = snapshot;
        panel.refresh();
        QVERIFY(note->isVisible());
        QCOMPARE(note->property("text").toString(), u"est."_s);
    }

    void copyShowsCopiedForOneAndAHalfSeconds()
    {
        PanelFixture panel(panelSnapshot());
        QTRY_COMPARE(panel.monitor->externalIPAddress(), u"203.0.113.57"_s);
        QQuickItem *local = panel.item(u"address_local"_s);
        QQuickItem *external = panel.item(u"address_external"_s);

        panel.click(panel.item(u"copyButton"_s, local));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"192.0.2.23"_s);
        QVERIFY(local->property("isCopied").toBool());

        // The other button takes the check mark at once, while the first one's 1.5 s still run.
        QTest::qWait(700);
        QVERIFY(local->property("isCopied").toBool());
        // The signal belongs to a property declared in QML and has no C++ member pointer, hence
        // the string form of the spy.
        QSignalSpy externalChanges(external, SIGNAL(isCopiedChanged()));
        QElapsedTimer sinceSecondPress;
        // Started before the click, so the time measured includes the click itself and cannot come
        // out too short.
        sinceSecondPress.start();
        panel.click(panel.item(u"copyButton"_s, external));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"203.0.113.57"_s);
        QVERIFY(!local->property("isCopied").toBool());
        QVERIFY(external->property("isCopied").toBool());
        // Drops the change to true that the press has just caused, leaving the spy with what comes
        // afterwards.
        externalChanges.clear();

        // It keeps it for its own 1.5 s: the first press's reset (0.8 s from now) does nothing. The
        // lower bound allows for a timer that fires a little early; the upper one is a loaded machine's.
        constexpr qint64 copiedShownMS = 1500;
        // Waits at most 4500 ms for the next change, which should be the one back to false.
        QVERIFY(externalChanges.wait(int(3 * copiedShownMS)));
        const qint64 shownMS = sinceSecondPress.elapsed();
        QVERIFY(!external->property("isCopied").toBool());
        // Accepts 1350 ms up to, but not including, 2250 ms. Had the first press's reset cleared
        // this mark, the time would be about 800 ms and fail.
        QVERIFY2(shownMS >= copiedShownMS * 9 / 10 && shownMS < copiedShownMS * 3 / 2,
                 qPrintable(u"\"Copied\" shown for %1 ms"_s.arg(shownMS)));
    }

    // One row has an empty local address, the other one made of spaces alone; both must count as
    // no address. In both the external lookup answers with nothing, which the monitor turns into
    // the word "Unavailable".
    void placeholderAddressesCannotBeCopied_data()
    {
        QTest::addColumn<QString>("localAddress");
        QTest::addColumn<std::optional<QString>>("externalAddress");
        QTest::addColumn<QString>("externalShown");
        QTest::addRow("nothing learned") << QString() << std::optional<QString>() << u"Unavailable"_s;
        QTest::addRow("blank local address") << u"  "_s << std::optional<QString>() << u"Unavailable"_s;
    }
    void placeholderAddressesCannotBeCopied()
    {
        QFETCH(QString, localAddress);
        QFETCH(std::optional<QString>, externalAddress);
        QFETCH(QString, externalShown);
        WiFiSnapshot snapshot = panelSnapshot();
        snapshot.localIPAddress = localAddress;
        PanelFixture panel(snapshot, externalAddress);
        QTRY_COMPARE(panel.monitor->externalIPAddress(), externalShown);
        // The clipboard is shared by the whole process and may still hold an address from an
        // earlier test, so it gets a known text first.
        QGuiApplication::clipboard()->setText(u"untouched"_s);

        for (const QString &column : {u"address_local"_s, u"address_external"_s}) {
            QQuickItem *button = panel.item(u"copyButton"_s, panel.item(column));
            QVERIFY(!button->isEnabled());
            // Clicks although the button is disabled: the clipboard check below then covers the
            // effect of a press, not just the enabled flag.
            panel.click(button);
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), u"untouched"_s);
    }

    void settingsChipAndBackKeepTheTab()
    {
        PanelFixture panel(panelSnapshot());
        panel.click(panel.item(u"tab_channelTraffic"_s));
        QCOMPARE(panel.view.rootObject()->property("activeDashboardTab").toString(), u"channelTraffic"_s);
        QVERIFY(!panel.item(u"wifiStatsTab"_s)->isVisible());
        // The window grows to the taller tab before the footer is clicked.
        QTRY_COMPARE(panel.view.height(), qRound(panel.view.rootObject()->height()));

        panel.click(panel.item(u"settingsChip"_s));
        QCOMPARE(panel.view.rootObject()->property("activeScreen").toString(), u"settings"_s);
        // The screens change with a transition. Waiting until the old one is hidden and the new
        // one rests at x = 0 makes sure the next click lands on the back button in its final
        // place.
        QTRY_VERIFY(!panel.item(u"dashboardScreen"_s)->isVisible());
        QTRY_COMPARE(panel.item(u"settingsScreen"_s)->x(), 0.0);

        panel.click(panel.item(u"backButton"_s));
        QTRY_VERIFY(!panel.item(u"settingsScreen"_s)->isVisible());
        QTRY_COMPARE(panel.item(u"dashboardScreen"_s)->x(), 0.0);
        // The tab chosen before the visit to the settings must survive it.
        QCOMPARE(panel.view.rootObject()->property("activeDashboardTab").toString(), u"channelTraffic"_s);
    }

    void hoveringATitleShowsItsDefinition()
    {
        PanelFixture panel(panelSnapshot());
        QQuickItem *title = panel.item(u"metricTitle"_s, panel.item(u"tile_snr"_s));
        QVERIFY(title);
        // Looked up as a QObject child of the title because a popover need not be an item in the
        // visual tree, which the harness's item() searches.
        QObject *popover = title->findChild<QObject *>(u"definitionPopover"_s);
        QVERIFY(popover);
        QVERIFY(!popover->property("visible").toBool());

        // Parks the pointer in the corner first, so that the next move really enters the title
        // wherever the pointer was before.
        QTest::mouseMove(&panel.view, QPoint(2, 2));
        QTest::mouseMove(&panel.view, title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint(), 20);
        QTRY_VERIFY(popover->property("visible").toBool());
        auto *definition = popover->property("contentItem").value<QQuickItem *>();
        QVERIFY(definition->property("text").toString().startsWith(u"SNR, or signal-to-noise ratio"_s));
        // Opens below the title.
        QVERIFY(definition->mapToScene({0, 0}).y() > title->mapToScene({0, title->height()}).y());

        // Leaving the title has to close the popover again, without a click.
        QTest::mouseMove(&panel.view, QPoint(2, 2));
        QTRY_VERIFY(!popover->property("visible").toBool());
    }

    // The link appears for the two refusals, denied and restricted. A status that has not been
    // determined yet is no refusal and keeps the ring.
    void footerFollowsLocationAccess_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("showsLink");
        QTest::addRow("denied shows the link") << int(LocationAuthorizationStatus::Denied) << true;
        QTest::addRow("restricted shows the link") << int(LocationAuthorizationStatus::Restricted) << true;
        QTest::addRow("authorised when in use shows the ring") << int(LocationAuthorizationStatus::AuthorizedWhenInUse) << false;
        QTest::addRow("not determined shows the ring") << int(LocationAuthorizationStatus::NotDetermined) << false;
    }
    void footerFollowsLocationAccess()
    {
        QFETCH(int, status);
        QFETCH(bool, showsLink);
        PanelFixture panel(panelSnapshot(), u"203.0.113.57"_s, status);
        QQuickItem *link = panel.item(u"allowLocationLink"_s);
        QQuickItem *ring = panel.item(u"refreshRing"_s);
        QCOMPARE(link->isVisible(), showsLink);
        QCOMPARE(ring->isVisible(), !showsLink);

        // Clicks whichever of the two is visible. The ring is clicked as well to show that it does
        // not open the system settings.
        panel.click(showsLink ? link : ring);
        QCOMPARE(panel.settingsOpenCount(), showsLink ? 1 : 0);
    }

    // The ticker must follow the window's visibility in both directions: stopping while hidden
    // saves wake-ups, and starting again on show keeps the ring moving.
    void refreshRingRestsWhileHidden()
    {
        PanelFixture panel(panelSnapshot());
        QObject *ticker = panel.view.rootObject()->findChild<QObject *>(u"refreshTicker"_s);
        QVERIFY(ticker);
        QTRY_VERIFY(ticker->property("running").toBool());
        panel.view.hide();
        QTRY_VERIFY(!ticker->property("running").toBool());
        panel.view.show();
        QTRY_VERIFY(ticker->property("running").toBool());
    }

    // Quality has a title but no history button, so the six tiles give 11 stops. With three tabs,
    // two copy buttons, Settings and Quit that makes 18, or 19 with the location link.
    void tabWalksEveryControlInReadingOrder_data()
    {
        QTest::addColumn<int>("locationStatus");
        QTest::addColumn<QStringList>("order");
        // Each metric tile: its title (the definition), then its chart (the link history).
        const QStringList titles{u"tile_rate/metricTitle"_s, u"tile_rate/historyButton"_s, u"tile_snr/metricTitle"_s,
                                 u"tile_snr/historyButton"_s, u"tile_signal/metricTitle"_s, u"tile_signal/historyButton"_s,
                                 u"tile_noise/metricTitle"_s, u"tile_noise/historyButton"_s, u"tile_latency/metricTitle"_s,
                                 u"tile_latency/historyButton"_s, u"tile_quality/metricTitle"_s};
        const QStringList copies{u"address_local/copyButton"_s, u"address_external/copyButton"_s};
        const QStringList tabs{u"tab_wifiStats"_s, u"tab_internetSpeed"_s, u"tab_channelTraffic"_s};
        QTest::addRow("location granted: the ring is no stop")
            << int(LocationAuthorizationStatus::AuthorizedAlways)
            << tabs + titles + copies + QStringList{u"settingsChip"_s, u"quitChip"_s};
        QTest::addRow("location refused: the link between Settings and Quit")
            << int(LocationAuthorizationStatus::Denied)
            << tabs + titles + copies + QStringList{u"settingsChip"_s, u"allowLocationLink"_s, u"quitChip"_s};
    }
    void tabWalksEveryControlInReadingOrder()
    {
        QFETCH(int, locationStatus);
        QFETCH(QStringList, order);
        PanelFixture panel(panelSnapshot(), u"203.0.113.57"_s, locationStatus);
        QTRY_COMPARE(panel.monitor->externalIPAddress(), u"203.0.113.57"_s);
        panel.openFromKeyboard();

        // Starts with the item focused on opening and adds one per press, so 18 stops give 19
        // entries, the last equal to the first.
        QStringList forward{pathOf(panel.focused())};
        for (int step = 0; step < order.size(); ++step) {
            // The item must also show its focus ring, not merely hold the focus. Checked before
            // each press, it covers every stop once.
            QVERIFY2(panel.focused()->property("visualFocus").toBool(), qPrintable(pathOf(panel.focused())));
            panel.press(Qt::Key_Tab);
            forward.append(pathOf(panel.focused()));
        }
        QCOMPARE(forward, order + QStringList{order.first()}); // and round again

        QStringList backward{pathOf(panel.focused())};
        for (int step = 0; step < order.size(); ++step) {
            // Shift+Tab reaches Qt as the Backtab key with the Shift modifier.
            panel.press(Qt::Key_Backtab, Qt::ShiftModifier);
            // Prepending turns the backward walk round, so it can be compared with the same list
            // as the forward one.
            backward.prepend(pathOf(panel.focused()));
        }
        QCOMPARE(backward, order + QStringList{order.first()});
    }

    void arrowsSwitchTabsFromAnywhereOnTheDashboard()
    {
        PanelFixture panel(panelSnapshot());
        QObject *root = panel.view.rootObject();
        panel.openFromKeyboard();
        QCOMPARE(pathOf(panel.focused()), u"tab_wifiStats"_s);

        panel.press(Qt::Key_Right);
        QCOMPARE(root->property("activeDashboardTab").toString(), u"internetSpeed"_s);
        QCOMPARE(pathOf(panel.focused()), u"tab_internetSpeed"_s);
        QVERIFY(panel.focused()->property("visualFocus").toBool());
        panel.press(Qt::Key_Left);
        // The first Left goes from Internet Speed back to WiFi Stats, the second from there past
        // the start to Channel Traffic.
        panel.press(Qt::Key_Left); // wraps round to the last tab
        QCOMPARE(root->property("activeDashboardTab").toString(), u"channelTraffic"_s);

        panel.press(Qt::Key_Right); // and forward again
        QCOMPARE(root->property("activeDashboardTab").toString(), u"wifiStats"_s);

        // From a control inside the tab, which leaves with it: the focus goes to the new tab.
        panel.item(u"metricTitle"_s, panel.item(u"tile_rate"_s))->forceActiveFocus(Qt::TabFocusReason);
        panel.press(Qt::Key_Right);
        QCOMPARE(root->property("activeDashboardTab").toString(), u"internetSpeed"_s);
        QCOMPARE(pathOf(panel.focused()), u"tab_internetSpeed"_s);
    }

    void escapeLeavesSettingsThenClosesThePanel()
    {
        PanelFixture panel(panelSnapshot());
        QObject *root = panel.view.rootObject();
        // The panel only asks to be closed, by a signal. Counting it tells an Escape that was used
        // up inside the panel from one that reached the outer level.
        QSignalSpy closeRequests(root, SIGNAL(closeRequested()));
        panel.openFromKeyboard();

        // Focus is given with the Tab reason so that the item counts as focused from the keyboard,
        // as it would for someone who had tabbed there.
        panel.item(u"settingsChip"_s)->forceActiveFocus(Qt::TabFocusReason);
        panel.press(Qt::Key_Space);
        QCOMPARE(root->property("activeScreen").toString(), u"settings"_s);
        QCOMPARE(pathOf(panel.focused()), u"backButton"_s);
        QVERIFY(panel.focused()->property("visualFocus").toBool());
        // Tab while the dashboard still fades out stays on the settings screen.
        QVERIFY(panel.item(u"dashboardScreen"_s)->isVisible());
        panel.press(Qt::Key_Tab);
        QCOMPARE(pathOf(panel.focused()), u"locationButton"_s);

        panel.press(Qt::Key_Escape);
        QCOMPARE(root->property("activeScreen").toString(), u"dashboard"_s);
        // The first Escape goes one level back and must not also close the panel. Focus returns to
        // the control that opened the settings.
        QCOMPARE(closeRequests.count(), 0);
        QCOMPARE(pathOf(panel.focused()), u"settingsChip"_s);

        panel.press(Qt::Key_Escape);
        QCOMPARE(closeRequests.count(), 1);
    }

    void definitionOpensOnKeyboardFocusAndEscapeClosesItFirst()
    {
        PanelFixture panel(panelSnapshot());
        QObject *root = panel.view.rootObject();
        QSignalSpy closeRequests(root, SIGNAL(closeRequested()));
        panel.openFromKeyboard();
        QQuickItem *title = panel.item(u"metricTitle"_s, panel.item(u"tile_rate"_s));
        QObject *popover = title->findChild<QObject *>(u"definitionPopover"_s);

        // Opening from the keyboard puts the focus on the first tab; two presses pass the other
        // tabs and the third reaches the first tile's title.
        for (int presses = 0; presses < 3; ++presses)
            panel.press(Qt::Key_Tab); // past the three tabs
        QCOMPARE(panel.focused(), title);
        QTRY_VERIFY(popover->property("visible").toBool());
        const auto *definition = popover->property("contentItem").value<QQuickItem *>();
        QVERIFY(definition->property("text").toString().contains(u"this computer"_s));

        // While the definition is open it takes the Escape for itself, so no close request may
        // follow. The focus stays on the title, which is why Space can reopen it.
        panel.press(Qt::Key_Escape);
        QTRY_VERIFY(!popover->property("visible").toBool());
        QCOMPARE(closeRequests.count(), 0);
        panel.press(Qt::Key_Space); // opens it again
        QTRY_VERIFY(popover->property("visible").toBool());

        // Moving the focus on closes the definition, so it does not stay behind over other
        // controls.
        panel.press(Qt::Key_Tab);
        QTRY_VERIFY(!popover->property("visible").toBool());
    }

    void copyFromTheKeyboardAndHearWhatHappened()
    {
        PanelFixture panel(panelSnapshot());
        QTRY_COMPARE(panel.monitor->externalIPAddress(), u"203.0.113.57"_s);
        panel.openFromKeyboard();
        QQuickItem *button = panel.item(u"copyButton"_s, panel.item(u"address_external"_s));
        button->forceActiveFocus(Qt::TabFocusReason);
        panel.startScreenReader();
        QCOMPARE(accessibleView(button).name, u"Copy external address"_s);
        // The address is the button's description, so a listener knows what will be copied before
        // pressing.
        QCOMPARE(accessibleView(button).description, u"203.0.113.57"_s);

        panel.press(Qt::Key_Space);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"203.0.113.57"_s);
        // The focused button's new name is what a screen reader announces.
        QCOMPARE(accessibleView(button).name, u"Copied"_s);
        // Asks for the name anew on each try. 2500 ms leaves a second of margin over the 1.5 s for
        // which "Copied" is shown.
        QTRY_COMPARE_WITH_TIMEOUT(accessibleView(button).name, u"Copy external address"_s, 2500);
    }

    void screenReadersHearEveryControlAndValue()
    {
        WiFiSnapshot snapshot = panelSnapshot();
        snapshot.pingMS = 12.4;
        // Location is denied here so that the link in the footer is among the controls checked.
        PanelFixture panel(snapshot, u"203.0.113.57"_s, int(LocationAuthorizationStatus::Denied));
        QTRY_COMPARE(panel.monitor->externalIPAddress(), u"203.0.113.57"_s);
        // Has to come before the tree is read, since the items publish their names and roles once
        // accessibility is active.
        panel.startScreenReader();
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&panel.view);
        QVERIFY(window);
        QList<QAccessibleInterface *> shown;
        collectShown(window, shown);

        QStringList controlNames;
        QStringList texts;
        for (QAccessibleInterface *interface : std::as_const(shown)) {
            const QString name = interface->text(QAccessible::Name);
            if (isControl(interface)) {
                // The path serves the failure messages: a control without a name could not be
                // identified by its name.
                const QString path = pathOf(qobject_cast<QQuickItem *>(interface->object()));
                QVERIFY2(!name.isEmpty(), qPrintable(path));
                QVERIFY2(interface->state().focusable, qPrintable(path));
                controlNames.append(name);
            }
            if (interface->role() == QAccessible::StaticText)
                texts.append(name);
        }
        // The same 19 stops, in the same order, as the Tab walk with location refused, so hearing
        // and tabbing agree.
        QCOMPARE(controlNames, (QStringList{u"WiFi Stats"_s, u"Internet Speed"_s, u"Channel Traffic"_s, u"Rate"_s,
                                            u"Rate History"_s, u"SNR"_s, u"SNR History"_s, u"Signal"_s, u"Signal History"_s,
                                            u"Noise"_s, u"Noise History"_s, u"Latency"_s, u"Latency History"_s, u"Quality"_s, u"Copy local address"_s, u"Copy external address"_s,
                                            u"Settings"_s, u"Allow Location for SSID Names"_s, u"Quit"_s}));
        // Each value is read together with its caption as one text. The SNR of 35 dB fits the
        // signal and noise beside it, -60 - (-95), and a ping of 12.4 reads as 12 ms.
        for (const QString &value : {u"Rate: 866 Mbps"_s, u"SNR: 35 dB"_s, u"Signal: -60 dBm"_s, u"Noise: -95 dBm"_s,
                                     u"Latency: 12 ms"_s, u"Band: 5 GHz"_s}) {
            QVERIFY2(texts.contains(value), qPrintable(value + u" not among "_s + texts.join(u" | "_s)));
        }
        // The score itself is left open; what counts is that exactly one text has this form, with
        // the percent sign included.
        QVERIFY2(texts.filter(QRegularExpression(u"^Quality: \\d+%$"_s)).size() == 1, qPrintable(texts.join(u" | "_s)));
        QVERIFY(!texts.contains(u"%"_s)); // read as part of the score
        QVERIFY(!texts.contains(u"LOCAL"_s));
        // An address is a read-only text named by its caption (the rig's panel check reads it so).
        QAccessibleInterface *external
            = QAccessible::queryAccessibleInterface(panel.item(u"addressText"_s, panel.item(u"address_external"_s)));
        QVERIFY(external && external->textInterface());
        QCOMPARE(external->text(QAccessible::Name), u"External"_s);
        // Reads the address through the text interface, from the first character to the last,
        // because the name holds only the caption.
        QCOMPARE(external->textInterface()->text(0, external->textInterface()->characterCount()), u"203.0.113.57"_s);

        const AccessibleView tab = accessibleView(panel.item(u"tab_wifiStats"_s));
        QCOMPARE(tab.role, QAccessible::PageTab);
        const AccessibleView rateTitle = accessibleView(panel.item(u"metricTitle"_s, panel.item(u"tile_rate"_s)));
        QVERIFY(rateTitle.description.startsWith(u"Link rate is the negotiated connection speed"_s));
    }
};

QTEST_MAIN(PanelTest)
#include "tst_panel.moc"
