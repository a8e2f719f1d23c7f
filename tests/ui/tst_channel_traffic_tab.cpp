// SPDX-License-Identifier: MIT
// The Channel Traffic tab as a person sees it: rendered offscreen over a monitor fed by fakes.
#include "panel_harness.h"
#include "panel_palette.h"
#include "quick_items.h"
#include "value_format.h"
#include "wifi_monitor.h"

#include <QAccessible>
#include <QJSValue>
#include <QMetaEnum>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace Qt::StringLiterals;
using PanelPalette::Appearance;
using PanelPalette::SystemColor;

namespace {

using Rows = QList<WiFiChannelTraffic>;
/** Bar heights by channel; a channel not listed is expected at the 8-point stub. */
using Heights = QMap<qint64, double>;

// Every row gets the same signal figures, so the bar texts expected further down are fixed:
// several networks read as strongest -50 dBm and average -60 dBm, a single one as signal -50 dBm.
// Tests vary only band, channel and count.
WiFiChannelTraffic row(WiFiBand band, qint64 channel, qint64 count)
{
    return {band, channel, count, -50, -60};
}

/**
 * The panel on the Channel Traffic tab over a monitor whose samples are a
 * link on 5 GHz channel 36 and whose periodic scan answers `scan`; on-demand
 * scans wait for the test. Nothing is sampled until `refresh()`.
 */
struct ChannelTabFixture : FakeEnvironmentPanel
{
    // The scan answer is set at construction, before the panel is loaded, so the first `refresh()`
    // already finds it. The default is a scan without rows and without an error.
    explicit ChannelTabFixture(const WiFiChannelTrafficScan &scan = {})
    {
        environment.periodicScan->result = scan;
        // A callable instead of a ready snapshot lets the sample carry the clock's time of the
        // call, also after `advanceClock`. It captures `this`, so the fixture must stay where it
        // was built.
        environment.samples->answerEachCallFrom(
            [this] { return connectedSnapshot(u"Harbour View"_s, environment.now(), u"02:00:5e:10:00:01"_s); });
        environment.externalAddresses->answerEachCallWith(std::nullopt);
    }

    // QVERIFY leaves only the function it stands in. A failed load is recorded against the test
    // and ends `show()`, but the calling test goes on to its next line.
    void show()
    {
        QVERIFY2(load({{u"activeDashboardTab"_s, u"channelTraffic"_s}}), "the panel loads");
        QVERIFY(showAndWait());
    }

    [[nodiscard]] QString textOf(const QString &objectName) const { return text(objectName); }
    /** A card's value; the no-break space that keeps a band's number with its unit reads as a space. */
    [[nodiscard]] QString cardValue(const QString &card) const
    {
        // Both cards name their value item `cardValue`, so the search starts at the given card;
        // from the root it could not tell the two apart.
        return text(u"cardValue"_s, item(card)).replace(QChar(0x00a0), u' ');
    }
    [[nodiscard]] QColor cardColor(const QString &card) const
    {
        return item(u"cardValue"_s, item(card))->property("color").value<QColor>();
    }
    // Goes through a real click on the picker, unlike `showBand`. The button's name is built from
    // the enumerator's key, so FiveGHz gives `band_FiveGHz`; renaming an enumerator or a button
    // breaks the lookup.
    void selectBand(WiFiBand band)
    {
        click(item(u"band_"_s + QLatin1StringView(QMetaEnum::fromType<WiFiBand>().valueToKey(int(band)))));
    }
    /** The bars of the chart in drawing order. */
    [[nodiscard]] QList<QQuickItem *> bars() const
    {
        QList<QQuickItem *> found;
        for (QQuickItem *child : item(u"barArea"_s)->childItems()) {
            // Only the name decides here, not whether the item is visible. The counts of 11 after
            // a return from 5 GHz therefore hold only if the bars kept hidden from the longer band
            // do not carry a `bar_` name.
            if (child->objectName().startsWith(u"bar_"_s))
                found.append(child);
        }
        return found;
    }
    // Writes the root property directly, so tests about the chart and the cards do not depend on
    // the picker. `bandPickerSwitchesEverythingAtOnce` covers the way from a click to this
    // property.
    void showBand(WiFiBand band) { root()->setProperty("selectedChannelBand", int(band)); }
    // Each bar has a `barFill` of its own, so the bar is found first and its fill within it. The
    // channel must be one the band shown draws.
    [[nodiscard]] QQuickItem *barFill(qint64 channel) const { return item(u"barFill"_s, item(u"bar_%1"_s.arg(channel))); }
};

// When paused, `color` is ignored and every tint becomes gray at 0.8 opacity. Expectations such as
// `tinted(SystemColor::Green, true)` and `tinted(SystemColor::Orange, true)` are thus the same
// value; the colour passed only says what the item would show while monitoring.
QColor tinted(SystemColor color, bool isPaused)
{
    return isPaused ? PanelPalette::withOpacity(PanelPalette::systemColor(SystemColor::Gray, Appearance::Light), 0.8)
                    : PanelPalette::systemColor(color, Appearance::Light);
}

} // namespace

// Each slot builds its own fixture, so no monitor or window state passes from one test to the
// next. The usual order is scan answer, `show()`, `refresh()`, then the band; tests that need no
// scan leave out `refresh()`.
class ChannelTrafficTabTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A QML error or a text key the string table lacks fails the test that caused it.
    void init() { QTest::failOnWarning(QRegularExpression(u"qrc:/|string table does not have"_s)); }

    // `heights` lists just the bars that rise above the stub; the test fills in 8 points for the
    // others. The band is the one displayed, while the computer's link stays on 5 GHz channel 36
    // in every row.
    void tabShowsTheScan_data()
    {
        QTest::addColumn<bool>("hasScanned");
        QTest::addColumn<WiFiChannelTrafficScan>("scan");
        QTest::addColumn<WiFiBand>("band");
        QTest::addColumn<Heights>("heights");
        QTest::addColumn<bool>("isEmptyBand");
        QTest::addColumn<QString>("recommendation");
        QTest::addColumn<QString>("currentChannel");

        QTest::addRow("before the first scan: stubs, no networks, 1 or 6")
            << false << WiFiChannelTrafficScan{} << WiFiBand::TwoPointFourGHz << Heights{} << true << u"1 or 6"_s
            << u"Not connected to 2.4 GHz"_s;
        // Heights are shares of 128 points: 4 of 4 networks gives 128, 2 of 4 gives 64. Channels 1
        // and 6 are both in use, which leaves 11 as the one recommendation.
        QTest::addRow("4 and 2 networks: full and half height, 11 recommended")
            << true
            << WiFiChannelTrafficScan{{row(WiFiBand::TwoPointFourGHz, 1, 4), row(WiFiBand::TwoPointFourGHz, 6, 2)}, {}}
            << WiFiBand::TwoPointFourGHz << Heights{{1, 128}, {6, 64}} << false << u"11"_s << u"Not connected to 2.4 GHz"_s;
        // The scan has rows, yet none belongs to a bar of this band: 13 lies past the last bar,
        // 11, and the other row is 6 GHz. The empty message must follow the bars drawn, not the
        // size of the scan.
        QTest::addRow("channel 13 and 6 GHz are not drawn, the band is empty")
            << true
            << WiFiChannelTrafficScan{{row(WiFiBand::TwoPointFourGHz, 13, 2), row(WiFiBand::SixGHz, 5, 1)}, {}}
            << WiFiBand::TwoPointFourGHz << Heights{} << true << u"1 or 6"_s << u"Not connected to 2.4 GHz"_s;
        // The 9 networks on 2.4 GHz must not set the scale of the 5 GHz chart. Its busiest channel
        // has 3, so 36 is full height and 149 gets 128 / 3, about 42.67; against 9, channel 36
        // itself would shrink to 42.67.
        QTest::addRow("5 GHz, on the computer's band: Ch 36")
            << true
            << WiFiChannelTrafficScan{{row(WiFiBand::FiveGHz, 36, 3), row(WiFiBand::FiveGHz, 149, 1),
                                       row(WiFiBand::TwoPointFourGHz, 1, 9)}, {}}
            << WiFiBand::FiveGHz << Heights{{36, 128}, {149, 128.0 / 3}} << false << u"40 or 44"_s << u"Ch 36"_s;
    }
    void tabShowsTheScan()
    {
        QFETCH(bool, hasScanned);
        QFETCH(WiFiChannelTrafficScan, scan);
        QFETCH(WiFiBand, band);
        QFETCH(Heights, heights);
        QFETCH(bool, isEmptyBand);
        QFETCH(QString, recommendation);
        QFETCH(QString, currentChannel);

        ChannelTabFixture fixture(scan);
        fixture.show();
        // Without this call nothing has been sampled, which is the state the first row checks:
        // stubs are drawn and the line with the scan time is absent.
        if (hasScanned)
            fixture.refresh();
        fixture.showBand(band);

        QCOMPARE(fixture.isShown(u"lastScan"_s), hasScanned);
        if (hasScanned) {
            // The time comes from the monitor's own record, so the text is checked against the
            // scan it describes. It is dereferenced only in the branch that has a scan behind it.
            QCOMPARE(fixture.textOf(u"lastScan"_s),
                     u"Last scan "_s + ValueFormat::shortTime(*fixture.monitor->channelTrafficScannedAt()));
        }
        QVERIFY(!fixture.isShown(u"channelTrafficError"_s));
        const QList<QQuickItem *> bars = fixture.bars();
        QCOMPARE(bars.size(), band == WiFiBand::FiveGHz ? 25 : 11);
        for (QQuickItem *bar : bars) {
            // Dropping the four characters of `bar_` leaves the channel: `bar_149` gives 149. A
            // bar with a malformed name would turn into channel 0 and be held to the stub height.
            const qint64 channel = bar->objectName().mid(4).toLongLong();
            const QQuickItem *fill = findItem(bar, u"barFill"_s);
            // The tolerance is for heights such as 128 / 3, which have no exact binary value and
            // pass through the layout.
            QVERIFY2(qAbs(fill->height() - heights.value(channel, 8)) < 0.01, qPrintable(bar->objectName()));
            QCOMPARE(fill->y() + fill->height(), bar->height()); // standing on the baseline
        }
        QCOMPARE(fixture.isShown(u"emptyBand"_s), isEmptyBand);
        if (isEmptyBand)
            QCOMPARE(fixture.textOf(u"emptyBand"_s), u"No nearby %1 networks detected."_s.arg(label(band)));
        QCOMPARE(fixture.cardValue(u"recommendedCard"_s), recommendation);
        QCOMPARE(fixture.cardValue(u"currentChannelCard"_s), currentChannel);
        QVERIFY(fixture.isShown(u"footnote"_s));
        QCOMPARE(fixture.textOf(u"footnote"_s), u"Bars are relative to the busiest detected channel in this scan."_s);
    }

    // The hue runs from 0.38 for an idle channel down to 0.12 for the busiest. Channel 6 has 2 of
    // 4 networks, so it lands halfway: 0.38 - 0.26 x 0.5 = 0.25. Channel 3 is not in the scan at
    // all and must still get the idle hue.
    void busiestChannelIsOrangeAndIdleOnesGreen()
    {
        ChannelTabFixture fixture({{row(WiFiBand::TwoPointFourGHz, 1, 4), row(WiFiBand::TwoPointFourGHz, 6, 2)}, {}});
        fixture.show();
        fixture.refresh();
        QCOMPARE(fixture.barFill(1)->property("hue").toDouble(), 0.12);
        QVERIFY(qAbs(fixture.barFill(6)->property("hue").toDouble() - 0.25) < 1e-9);
        QCOMPARE(fixture.barFill(3)->property("hue").toDouble(), 0.38);
    }

    void scanErrorReplacesTheContent()
    {
        // The second member is the scan's error text; the rows stay empty.
        ChannelTabFixture fixture({{}, u"Wi-Fi is turned off."_s});
        fixture.show();
        fixture.refresh();
        QVERIFY(fixture.isShown(u"channelTrafficError"_s));
        QCOMPARE(fixture.textOf(u"channelTrafficError"_s), u"Wi-Fi is turned off."_s);
        QCOMPARE(fixture.item(u"channelTrafficError"_s)->property("color").value<QColor>(), tinted(SystemColor::Red, false));
        QVERIFY(!fixture.isShown(u"channelChart"_s));
        QVERIFY(!fixture.isShown(u"recommendedCard"_s));
        QVERIFY(!fixture.isShown(u"savedRecommendationNote"_s));
        // The footnote and the picker lie outside the content that the error replaces, so a person
        // can still change bands after a failed scan.
        QVERIFY(fixture.isShown(u"footnote"_s));
        QVERIFY(fixture.isShown(u"bandPicker"_s));
    }

    void bandPickerSwitchesEverythingAtOnce()
    {
        ChannelTabFixture fixture({{row(WiFiBand::TwoPointFourGHz, 6, 3), row(WiFiBand::FiveGHz, 36, 2)}, {}});
        fixture.show();
        fixture.refresh();
        // Taken after the refresh, so the comparison at the end counts just the scans a band
        // switch would start.
        const int scans = fixture.environment.periodicScan->count;
        // The link is on 5 GHz, so there is no current channel to name while 2.4 GHz is displayed,
        // and the card turns orange. On 5 GHz the same link gives Ch 36 in the primary tone.
        QCOMPARE(fixture.cardValue(u"currentChannelCard"_s), u"Not connected to 2.4 GHz"_s);
        QCOMPARE(fixture.cardColor(u"currentChannelCard"_s), tinted(SystemColor::Orange, false));
        QCOMPARE(fixture.cardValue(u"recommendedCard"_s), u"1 or 11"_s);

        fixture.selectBand(WiFiBand::FiveGHz);
        // The click has to reach the root property, since the chart and both cards follow it.
        QCOMPARE(fixture.view.rootObject()->property("selectedChannelBand").toInt(), int(WiFiBand::FiveGHz));
        QCOMPARE(fixture.cardValue(u"currentChannelCard"_s), u"Ch 36"_s);
        // The names compare 8 bits per component, alpha included. QColor's own comparison also
        // looks at the finer 16-bit components, where a colour that went through QML may differ by
        // rounding.
        QCOMPARE(fixture.cardColor(u"currentChannelCard"_s).name(QColor::HexArgb),
                 PanelPalette::primaryTone(0.86, false, Appearance::Light).name(QColor::HexArgb));
        QCOMPARE(fixture.cardValue(u"recommendedCard"_s), u"40 or 44"_s);
        QCOMPARE(fixture.bars().size(), 25);

        fixture.selectBand(WiFiBand::TwoPointFourGHz);
        QCOMPARE(fixture.cardValue(u"currentChannelCard"_s), u"Not connected to 2.4 GHz"_s);
        QCOMPARE(fixture.bars().size(), 11);
        QCOMPARE(fixture.environment.periodicScan->count, scans); // no new scan for a band switch
    }

    void compactChartForTheLongBand_data()
    {
        QTest::addColumn<WiFiBand>("band");
        QTest::addColumn<int>("barCount");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("labelRowHeight");
        QTest::addColumn<int>("largestFont");
        QTest::addRow("2.4 GHz: 11 bars, 6-point gaps") << WiFiBand::TwoPointFourGHz << 11 << 6.0 << 14.0 << 10;
        QTest::addRow("5 GHz: 25 compact bars, 3-point gaps, 16-point labels") << WiFiBand::FiveGHz << 25 << 3.0 << 16.0 << 6;
    }
    // No scan is needed: the bars exist as stubs before the first one, and spacing, label height
    // and font depend on the number of bars, not on their counts.
    void compactChartForTheLongBand()
    {
        QFETCH(WiFiBand, band);
        QFETCH(int, barCount);
        QFETCH(double, spacing);
        QFETCH(double, labelRowHeight);
        QFETCH(int, largestFont);
        ChannelTabFixture fixture;
        fixture.show();
        fixture.showBand(band);
        const QQuickItem *area = fixture.item(u"barArea"_s);
        QCOMPARE(fixture.bars().size(), barCount);
        QCOMPARE(area->property("spacing").toDouble(), spacing);
        const QList<QQuickItem *> bars = fixture.bars();
        // The bars fill the chart's width exactly (once the row has laid them out).
        QTRY_VERIFY(qAbs(bars.last()->x() + bars.last()->width() - area->parentItem()->width()) < 0.01);
        // The largest size is compared because a label's size depends on its digits: on 5 GHz the
        // chart mixes two-digit and three-digit channels. The value 0 cannot pass for a real font
        // size.
        int largest = 0;
        for (const QQuickItem *bar : bars) {
            const QQuickItem *label = fixture.item(u"barLabel_"_s + bar->objectName().mid(4));
            QCOMPARE(label->height(), labelRowHeight);
            // `pixelSize()` is -1 for a font sized in points, so this also requires the labels to
            // be sized in pixels.
            largest = std::max(largest, label->property("font").value<QFont>().pixelSize());
        }
        QCOMPARE(largest, largestFont);
    }

    void pausedLookIsGray()
    {
        ChannelTabFixture fixture({{row(WiFiBand::TwoPointFourGHz, 1, 4)}, {}});
        fixture.show();
        fixture.refresh();
        // The item is fetched once and checked before and after the pause, which shows that the
        // same button changes its look instead of being replaced.
        QQuickItem *refresh = fixture.item(u"refreshButton"_s);
        QVERIFY(refresh->isEnabled());
        QCOMPARE(refresh->property("symbolTint").value<QColor>(), PanelPalette::systemColor(SystemColor::Blue, Appearance::Light));

        // Nothing is awaited after this, so the tint and the enabled state have to follow the
        // monitor at once.
        fixture.monitor->setEnabled(false);
        QVERIFY(!refresh->isEnabled());
        QCOMPARE(refresh->property("symbolTint").value<QColor>(), PanelPalette::systemColor(SystemColor::Gray, Appearance::Light));
        QCOMPARE(fixture.cardColor(u"recommendedCard"_s), tinted(SystemColor::Green, true));
        QCOMPARE(fixture.cardColor(u"currentChannelCard"_s), tinted(SystemColor::Orange, true));
        // Both ends of every bar's gradient are gray, busy or idle.
        const QColor gray = tinted(SystemColor::Gray, true);
        // Channel 1 is the busiest and 6 is idle, so their hues differ while monitoring; paused,
        // both must show the same two grays.
        for (const qint64 channel : {1, 6}) {
            // The gradient arrives as a JavaScript value and has to be unwrapped to its object
            // before its list of stops can be read.
            const QQmlListReference stops(fixture.barFill(channel)->property("gradient").value<QJSValue>().toQObject(), "stops");
            QCOMPARE(stops.count(), 2);
            QCOMPARE(stops.at(0)->property("color").value<QColor>(), PanelPalette::withOpacity(gray, 0.9));
            QCOMPARE(stops.at(1)->property("color").value<QColor>(), PanelPalette::withOpacity(gray, 0.95));
        }
    }

    void savedRecommendationNote_data()
    {
        QTest::addColumn<WiFiBand>("band");
        QTest::addColumn<bool>("isShown");
        QTest::addRow("saved for 2.4 GHz: the note with its scan time") << WiFiBand::TwoPointFourGHz << true;
        QTest::addRow("nothing saved for 5 GHz: no note") << WiFiBand::FiveGHz << false;
    }
    void savedRecommendationNote()
    {
        QFETCH(WiFiBand, band);
        QFETCH(bool, isShown);
        ChannelTabFixture fixture;
        // An hour before the fixture's clock, so the note cannot pass by showing the present time.
        const QDateTime savedScan = fixture.environment.now().addSecs(-3600);
        WiFiNetworkProfile profile;
        // The same name and address as in the fixture's samples; the profile is stored under the
        // key made from them, so a difference in either would leave the note without a match.
        profile.identifier = WiFiNetworkIdentifier{u"Harbour View"_s, u"02:00:5e:10:00:01"_s};
        profile.recommendedChannels.scannedAt = savedScan;
        // The saved channels are keyed by the band's display name, not by the enum. Nothing is
        // inserted for 5 GHz, which is what the second row relies on.
        profile.recommendedChannels.channelsByBand.insert(u"2.4 GHz"_s, {11});
        fixture.environment.storeProfiles({{profileKey(profile.identifier), profile}});
        // The sample identifies the network; the scan is still pending, so the saved one is what there is.
        fixture.environment.periodicScan->result = {{}, u"Wi-Fi is turned off."_s};
        fixture.show();
        fixture.showBand(band);
        // Tells the monitor directly which network it is on. `refresh()` is not called in this
        // test, so the recommendation can come only from the stored profile.
        fixture.monitor->handleNetworkChange(profile.identifier);

        QCOMPARE(fixture.isShown(u"savedRecommendationNote"_s), isShown);
        if (isShown) {
            QCOMPARE(fixture.textOf(u"savedRecommendationNote"_s),
                     u"Saved recommendations are scoped to this network profile. Last scan "_s
                         + ValueFormat::shortTime(savedScan));
        }
    }

    void refreshButtonScansAndSaysSo()
    {
        ChannelTabFixture fixture;
        fixture.show();
        fixture.refresh();
        QAccessible::setActive(true);
        QQuickItem *refresh = fixture.item(u"refreshButton"_s);
        // Kept to show at the end that the on-demand scan moved the time.
        const QString before = fixture.textOf(u"lastScan"_s);
        QCOMPARE(refresh->property("text").toString(), u"Scan for nearby networks"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(refresh)->role(), QAccessible::Button);

        // Two minutes, so that a short time without seconds still reads differently after the new
        // scan.
        fixture.environment.advanceClock(120);
        // Emits the button's signal without a pointer event, so the test does not depend on where
        // the button lies.
        QMetaObject::invokeMethod(refresh, "clicked");
        // On-demand scans go to a fake that holds its answer until `answer()` is called. That
        // keeps the scan running long enough to check the spinning button and its changed text.
        QCOMPARE(fixture.environment.onDemandScans->pendingCount(), size_t(1));
        QVERIFY(refresh->property("isSpinning").toBool());
        QCOMPARE(QAccessible::queryAccessibleInterface(refresh)->text(QAccessible::Name), u"Scanning for nearby networks"_s);
        // The symbol turns while the scan runs.
        const QQuickItem *symbol = findItem(refresh, u"iconButtonSymbol"_s);
        QTRY_VERIFY(symbol->rotation() > 0);

        fixture.environment.onDemandScans->answer({{row(WiFiBand::TwoPointFourGHz, 6, 1)}, {}});
        settle();
        QVERIFY(!refresh->property("isSpinning").toBool());
        QCOMPARE(refresh->property("text").toString(), u"Scan for nearby networks"_s);
        // The turn must end upright; stopping the animation alone would leave the symbol at
        // whatever angle it had reached.
        QCOMPARE(symbol->rotation(), 0.0);
        QVERIFY(fixture.textOf(u"lastScan"_s) != before);
        // The new scan has its one network on channel 6, so the card names the other two. This
        // shows that the answer reaches the cards as well as the time.
        QCOMPARE(fixture.cardValue(u"recommendedCard"_s), u"1 or 11"_s);
        QAccessible::setActive(false);
    }

    void barsTellTheirNumbersOnFocus()
    {
        ChannelTabFixture fixture({{row(WiFiBand::TwoPointFourGHz, 1, 4), row(WiFiBand::TwoPointFourGHz, 2, 1)}, {}});
        fixture.show();
        fixture.refresh();
        fixture.view.requestActivate();
        // Keyboard focus follows the active window, so the test waits for activation before it
        // gives the chart the focus.
        QVERIFY(QTest::qWaitForWindowActive(&fixture.view));
        // The focus is given to the chart as a Tab press would give it, and the chart has to pass
        // it on to its first bar.
        fixture.item(u"channelChart"_s)->forceActiveFocus(Qt::TabFocusReason);
        QQuickItem *first = fixture.item(u"bar_1"_s);
        QVERIFY(first->hasActiveFocus());
        QAccessible::setActive(true);
        QCOMPARE(QAccessible::queryAccessibleInterface(first)->text(QAccessible::Name),
                 u"Channel 1: 4 networks, strongest -50 dBm, average -60 dBm"_s);
        // A tooltip is a popup, which is a QObject but not an item, so it is searched for in the
        // object tree and not among the items.
        QObject *toolTip = fixture.item(u"channelChart"_s)->findChild<QObject *>(u"barToolTip"_s);
        QTRY_VERIFY(toolTip->property("opened").toBool());
        QCOMPARE(toolTip->property("text").toString(), u"Channel 1: 4 networks, strongest -50 dBm, average -60 dBm"_s);
        // One tooltip serves all the bars and moves by changing its parent, so the parent tells
        // which bar it speaks of.
        QCOMPARE(toolTip->property("parent").value<QQuickItem *>(), first);

        QTest::keyClick(&fixture.view, Qt::Key_Right);
        QQuickItem *second = fixture.item(u"bar_2"_s);
        QVERIFY(second->hasActiveFocus());
        // The arrow key must be used up by the chart; if it travelled on, it could switch the
        // dashboard's tab as well.
        QCOMPARE(fixture.view.rootObject()->property("activeDashboardTab").toString(), u"channelTraffic"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Name),
                 u"Channel 2: 1 network, signal -50 dBm"_s);
        QCOMPARE(toolTip->property("text").toString(), u"Channel 2: 1 network, signal -50 dBm"_s);
        QCOMPARE(toolTip->property("parent").value<QQuickItem *>(), second);
        QVERIFY(toolTip->property("visible").toBool());
        QTest::keyClick(&fixture.view, Qt::Key_End);
        QVERIFY(fixture.item(u"bar_11"_s)->hasActiveFocus());

        // The pointer over a bar speaks of that bar.
        QQuickItem *busiest = fixture.item(u"bar_1"_s);
        // Halfway across and 4 points above the baseline. That spot lies inside the fill of even
        // an 8-point stub, so the position does not depend on the bar's count.
        QTest::mouseMove(&fixture.view, busiest->mapToScene(QPointF(busiest->width() / 2, busiest->height() - 4)).toPoint());
        // The focus is still on channel 11 here, so the tooltip has to leave the focused bar for
        // the one under the pointer.
        QTRY_COMPARE(toolTip->property("parent").value<QQuickItem *>(), busiest);
        QCOMPARE(toolTip->property("text").toString(), u"Channel 1: 4 networks, strongest -50 dBm, average -60 dBm"_s);
        QAccessible::setActive(false);
    }

    void theFocusedBarStaysOnTheBandShown()
    {
        ChannelTabFixture fixture({{row(WiFiBand::TwoPointFourGHz, 1, 4), row(WiFiBand::FiveGHz, 165, 2)}, {}});
        fixture.show();
        fixture.refresh();
        fixture.view.rootObject()->setProperty("selectedChannelBand", int(WiFiBand::FiveGHz));
        fixture.view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&fixture.view));
        QQuickItem *chart = fixture.item(u"channelChart"_s);
        chart->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&fixture.view, Qt::Key_End);
        // Channel 165 is the 25th bar, index 24, which lies beyond the 11 bars of 2.4 GHz. That
        // makes it a focus position the next band cannot keep.
        QVERIFY(fixture.item(u"bar_165"_s)->hasActiveFocus());

        // 2.4 GHz has 11 channels: the 25th bar is kept, hidden, and neither the focus nor the tooltip stays on it.
        fixture.view.rootObject()->setProperty("selectedChannelBand", int(WiFiBand::TwoPointFourGHz));
        // The lookup is repeated on each try and checked for null first, as `bar_1` may not exist
        // until the kept bars are bound to the 2.4 GHz channels.
        QTRY_VERIFY(fixture.item(u"bar_1"_s) && fixture.item(u"bar_1"_s)->hasActiveFocus());
        QCOMPARE(chart->property("currentIndex").toInt(), 0);
        QObject *toolTip = chart->findChild<QObject *>(u"barToolTip"_s);
        QTRY_COMPARE(toolTip->property("text").toString(), u"Channel 1: 4 networks, strongest -50 dBm, average -60 dBm"_s);
    }
};

// The tests open a QQuickView, so they need a GUI application; the core one would not do.
QTEST_MAIN(ChannelTrafficTabTest)
#include "tst_channel_traffic_tab.moc"
