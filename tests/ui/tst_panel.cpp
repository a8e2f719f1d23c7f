// SPDX-License-Identifier: MIT
// The panel as a person sees it: rendered offscreen over a monitor fed by a fake link.
#include "fake_monitor_environment.h"
#include "location_authorizer.h"
#include "panel_window.h"
#include "preferences_store.h"
#include "wifi_monitor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickItem>
#include <QQuickView>
#include <QTcpServer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/** The link the panel shows: documentation addresses, so a screenshot names no real network. */
WiFiSnapshot panelSnapshot()
{
    return connectedSnapshot(u"Harbour View"_s, QDateTime::currentDateTimeUtc(), u"02:00:5e:10:00:01"_s,
                             u"192.0.2.23"_s, u"192.0.2.1"_s);
}

class FakeLocationSource final : public LocationPermissionSource
{
public:
    explicit FakeLocationSource(int status) : m_status(status) {}
    [[nodiscard]] int currentStatus() const override { return m_status; }
    void requestWhenInUse() override {}

private:
    int m_status;
};

/** Counts what the QML engine would fetch over the network. */
class CountingNetworkFactory final : public QQmlNetworkAccessManagerFactory
{
public:
    class Manager final : public QNetworkAccessManager
    {
    public:
        explicit Manager(int *count, QObject *parent) : QNetworkAccessManager(parent), m_count(count) {}

    protected:
        QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *data) override
        {
            ++*m_count;
            return QNetworkAccessManager::createRequest(operation, request, data);
        }

    private:
        int *m_count;
    };

    QNetworkAccessManager *create(QObject *parent) override { return new Manager(&requestCount, parent); }
    int requestCount = 0;
};

/** A monitor whose every sample is `sample`, and the panel over it. */
struct PanelFixture
{
    explicit PanelFixture(const WiFiSnapshot &firstSample,
                          std::optional<QString> externalAddress = u"203.0.113.57"_s,
                          int locationStatus = int(LocationAuthorizationStatus::AuthorizedAlways),
                          QQmlNetworkAccessManagerFactory *networkFactory = nullptr)
        : sample(std::make_shared<WiFiSnapshot>(firstSample))
    {
        environment.samples->answerEachCallFrom([sample = sample] { return *sample; });
        environment.externalAddresses->answerEachCallWith(externalAddress);
        WiFiMonitorOptions options = environment.options();
        options.now = nullptr; // the panel's times are real ones
        monitor = std::make_unique<WiFiMonitor>(std::move(options));
        authorizer = std::make_unique<LocationAuthorizer>(
            std::make_unique<FakeLocationSource>(locationStatus), SettingsCommand{u"settings"_s, {}},
            [this](const SettingsCommand &) {
                ++settingsOpenCount;
                return true;
            });

        view.setResizeMode(QQuickView::SizeViewToRootObject);
        if (networkFactory)
            view.engine()->setNetworkAccessManagerFactory(networkFactory);
        preparePanelEngine(*view.engine());
        view.setInitialProperties({
            {u"monitor"_s, QVariant::fromValue<QObject *>(monitor.get())},
            {u"locationAuthorizer"_s, QVariant::fromValue<QObject *>(authorizer.get())},
            {u"isDarkAppearance"_s, false},
        });
        view.setSource(QUrl(u"qrc:/qt/qml/Pelorin/ContentView.qml"_s));
        refresh();
        view.show();
    }

    void refresh()
    {
        monitor->requestRefresh();
        settle();
    }

    /** The first item named `objectName` in the visual tree under `within` (or the root). */
    [[nodiscard]] QQuickItem *item(const QString &objectName, QQuickItem *within = nullptr) const
    {
        QQuickItem *root = within ? within : view.rootObject();
        if (!root)
            return nullptr;
        for (QQuickItem *child : root->childItems()) {
            if (child->objectName() == objectName)
                return child;
            if (QQuickItem *found = item(objectName, child))
                return found;
        }
        return nullptr;
    }

    void click(QQuickItem *target)
    {
        QVERIFY(target);
        const QPointF center = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, center.toPoint());
    }

    FakeMonitorEnvironment environment;
    std::shared_ptr<WiFiSnapshot> sample;
    std::unique_ptr<WiFiMonitor> monitor;
    std::unique_ptr<LocationAuthorizer> authorizer;
    int settingsOpenCount = 0;
    QQuickView view;
};

/** Every Text-like item under `item` (Text, TextInput), with the text format it uses. */
void collectTextFormats(QQuickItem *item, QList<std::pair<QString, int>> &formats)
{
    if (item->inherits("QQuickText"))
        formats.append({item->property("text").toString(), item->property("textFormat").toInt()});
    for (QQuickItem *child : item->childItems())
        collectTextFormats(child, formats);
}

constexpr int plainTextFormat = 0; // Text.PlainText

} // namespace

class PanelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markupInOutsideTextsIsShownLiterally()
    {
        QTcpServer trap;
        QVERIFY(trap.listen(QHostAddress::LocalHost));
        const QString markup = u"<img src=\"http://127.0.0.1:%1/x\">"_s.arg(trap.serverPort());
        WiFiSnapshot snapshot = panelSnapshot();
        snapshot.networkName = markup;
        snapshot.bandLabel = u"<b>5 GHz</b>"_s;
        CountingNetworkFactory factory;
        PanelFixture panel(snapshot, markup, int(LocationAuthorizationStatus::AuthorizedAlways), &factory);
        QTRY_COMPARE(panel.monitor->externalIPAddress(), markup);

        QCOMPARE(panel.item(u"networkName"_s)->property("text").toString(), markup);
        QList<std::pair<QString, int>> formats;
        collectTextFormats(panel.view.rootObject(), formats);
        QVERIFY(formats.size() > 20);
        for (const auto &[text, format] : formats)
            QVERIFY2(format == plainTextFormat, qPrintable(u"not plain text: "_s + text));

        QTest::qWait(300);
        QVERIFY(!trap.hasPendingConnections());
        QCOMPARE(factory.requestCount, 0);
    }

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
        panel.monitor->setEnabled(!isPaused);

        QQuickItem *value = panel.item(u"metricValue"_s, panel.item(u"tile_latency"_s));
        QVERIFY(value);
        QCOMPARE(value->property("text").toString(), text);
        const QColor shown = value->property("color").value<QColor>();
        QCOMPARE(shown.rgb(), color.rgb());
        QCOMPARE(qRound(shown.alphaF() * 10), isPaused ? 8 : 10);
    }

    void sixCellsInOrder()
    {
        PanelFixture panel(panelSnapshot());
        QQuickItem *grid = panel.item(u"metricGrid"_s);
        QVERIFY(grid);
        QStringList cells;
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
        QQuickItem *note = panel.item(u"metricValueNote"_s, panel.item(u"tile_noise"_s));
        QVERIFY(note);
        QVERIFY(!note->isVisible());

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

        // The other button takes the check mark at once; the first one's reset then does nothing.
        QTest::qWait(700);
        panel.click(panel.item(u"copyButton"_s, external));
        QCOMPARE(QGuiApplication::clipboard()->text(), u"203.0.113.57"_s);
        QVERIFY(!local->property("isCopied").toBool());
        QVERIFY(external->property("isCopied").toBool());

        QTest::qWait(1000); // 1.7 s after the first press, 1.0 s after the second
        QVERIFY(external->property("isCopied").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!external->property("isCopied").toBool(), 1000);
    }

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
        QGuiApplication::clipboard()->setText(u"untouched"_s);

        for (const QString &column : {u"address_local"_s, u"address_external"_s}) {
            QQuickItem *button = panel.item(u"copyButton"_s, panel.item(column));
            QVERIFY(!button->isEnabled());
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

        panel.click(panel.item(u"settingsChip"_s));
        QCOMPARE(panel.view.rootObject()->property("activeScreen").toString(), u"settings"_s);
        QTRY_VERIFY(!panel.item(u"dashboardScreen"_s)->isVisible());
        QTRY_COMPARE(panel.item(u"settingsScreen"_s)->x(), 0.0);

        panel.click(panel.item(u"backButton"_s));
        QTRY_VERIFY(!panel.item(u"settingsScreen"_s)->isVisible());
        QTRY_COMPARE(panel.item(u"dashboardScreen"_s)->x(), 0.0);
        QCOMPARE(panel.view.rootObject()->property("activeDashboardTab").toString(), u"channelTraffic"_s);
    }

    void hoveringATitleShowsItsDefinition()
    {
        PanelFixture panel(panelSnapshot());
        QQuickItem *title = panel.item(u"metricTitle"_s, panel.item(u"tile_snr"_s));
        QVERIFY(title);
        QObject *popover = title->findChild<QObject *>(u"definitionPopover"_s);
        QVERIFY(popover);
        QVERIFY(!popover->property("visible").toBool());

        QTest::mouseMove(&panel.view, QPoint(2, 2));
        QTest::mouseMove(&panel.view, title->mapToScene(QPointF(title->width() / 2, title->height() / 2)).toPoint(), 20);
        QTRY_VERIFY(popover->property("visible").toBool());
        auto *definition = popover->property("contentItem").value<QQuickItem *>();
        QVERIFY(definition->property("text").toString().startsWith(u"SNR, or signal-to-noise ratio"_s));
        // Opens below the title.
        QVERIFY(definition->mapToScene({0, 0}).y() > title->mapToScene({0, title->height()}).y());

        QTest::mouseMove(&panel.view, QPoint(2, 2));
        QTRY_VERIFY(!popover->property("visible").toBool());
    }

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

        panel.click(showsLink ? link : ring);
        QCOMPARE(panel.settingsOpenCount, showsLink ? 1 : 0);
    }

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
};

QTEST_MAIN(PanelTest)
#include "tst_panel.moc"
