// SPDX-License-Identifier: MIT
// The monitor's channel traffic: when the periodic scan runs, which on-demand
// scan wins, and where the recommendations come from.
#include "channel_recommendations.h"
#include "preferences_store.h"
#include "timestamp.h"
#include "wifi_monitor.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QTest>

#include <deque>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

WiFiChannelTraffic row(const QString &band, qint64 channel, qint64 count)
{
    return {*wifiBandFromRawValue(band), channel, count, -50, -50};
}

/** A sample on `ssid`, or on no network when `ssid` is empty. */
WiFiSnapshot sampleOn(const QString &ssid, const QDateTime &capturedAt)
{
    WiFiSnapshot sample = placeholderSnapshot(capturedAt);
    if (!ssid.isEmpty()) {
        sample.networkName = ssid;
        sample.status = ConnectionStatus::Good;
    }
    return sample;
}

/**
 * A monitor over providers the test drives: samples come at once from the
 * fake clock, the periodic scan returns `periodicScan`, and on-demand scans
 * wait until the test answers them.
 */
struct ChannelMonitorFixture
{
    struct State
    {
        QString ssid;
        QDateTime clock = Timestamp::referenceDate().addDays(9000);
        WiFiChannelTrafficScan periodicScan;
        int periodicScans = 0;
        std::deque<QPromise<WiFiChannelTrafficScan>> pendingOnDemandScans;
    };

    std::shared_ptr<State> state = std::make_shared<State>();
    std::shared_ptr<InMemoryPreferencesStore> store = std::make_shared<InMemoryPreferencesStore>();
    std::unique_ptr<WiFiMonitor> monitor;

    void createMonitor()
    {
        WiFiMonitorProviders providers;
        providers.sample = [state = state]() -> QCoro::Task<WiFiSnapshot> {
            co_return sampleOn(state->ssid, state->clock);
        };
        providers.scanChannelTraffic = [state = state] {
            ++state->periodicScans;
            return state->periodicScan;
        };
        providers.scanChannelTrafficOnDemand = [state = state]() -> QCoro::Task<WiFiChannelTrafficScan> {
            QPromise<WiFiChannelTrafficScan> promise;
            QFuture<WiFiChannelTrafficScan> future = promise.future();
            promise.start();
            state->pendingOnDemandScans.push_back(std::move(promise));
            co_return co_await future;
        };
        monitor = std::make_unique<WiFiMonitor>(WiFiMonitorOptions{
            .preferencesStore = store,
            .autoStart = false,
            .providers = providers,
            .now = [state = state] { return state->clock; },
        });
    }

    ~ChannelMonitorFixture()
    {
        monitor.reset();
        for (auto &promise : state->pendingOnDemandScans) {
            promise.addResult(WiFiChannelTrafficScan{});
            promise.finish();
        }
    }

    void advance(double seconds) { state->clock = state->clock.addMSecs(qint64(seconds * 1000)); }

    void storeProfile(const QString &key, const WiFiNetworkProfile &profile)
    {
        store->setData(QString::fromLatin1(PreferenceKey::networkProfiles),
                       *encodeNetworkProfiles(NetworkProfileMap{{key, profile}}));
    }

    /** Answers the on-demand scan started `index`-th among those still pending. */
    void answerOnDemandScan(size_t index, const WiFiChannelTrafficScan &scan)
    {
        auto &promise = state->pendingOnDemandScans.at(index);
        promise.addResult(scan);
        promise.finish();
    }
};

/** Lets queued futures and timers run, so awaiting coroutines resume. */
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class MonitorChannelsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodicScanEveryTwelveSeconds_data();
    void periodicScanEveryTwelveSeconds();
    void periodicScanPublishesAndSaves();
    void onDemandPublishesOnlyTheLastPress_data();
    void onDemandPublishesOnlyTheLastPress();
    void onDemandScanPostponesThePeriodicOne();
    void stoppingDropsTheOnDemandScan();
    void liveOrSavedRecommendations_data();
    void liveOrSavedRecommendations();
};

void MonitorChannelsTest::periodicScanEveryTwelveSeconds_data()
{
    QTest::addColumn<QList<double>>("refreshOffsetsSeconds");
    QTest::addColumn<QList<bool>>("scanned");

    QTest::addRow("the first refresh scans, 5 s later does not")
        << QList<double>{0, 5} << QList<bool>{true, false};
    QTest::addRow("11.9 s is too early, 12 s exactly scans")
        << QList<double>{0, 11.9, 12} << QList<bool>{true, false, true};
    QTest::addRow("every second: one scan per 12 s window, counted from each scan")
        << QList<double>{0, 1, 11, 12, 13, 23, 24, 25}
        << QList<bool>{true, false, false, true, false, false, true, false};
    QTest::addRow("a long pause scans at the next refresh")
        << QList<double>{0, 300, 301} << QList<bool>{true, true, false};
}

void MonitorChannelsTest::periodicScanEveryTwelveSeconds()
{
    QFETCH(QList<double>, refreshOffsetsSeconds);
    QFETCH(QList<bool>, scanned);

    ChannelMonitorFixture fixture;
    fixture.createMonitor();
    const QDateTime start = fixture.state->clock;
    for (qsizetype i = 0; i < refreshOffsetsSeconds.size(); ++i) {
        fixture.state->clock = start.addMSecs(qint64(refreshOffsetsSeconds[i] * 1000));
        const int scansBefore = fixture.state->periodicScans;
        fixture.monitor->requestRefresh();
        settle();
        QVERIFY2(fixture.monitor->snapshot().capturedAt == fixture.state->clock, "the cycle did not finish");
        QCOMPARE(fixture.state->periodicScans - scansBefore == 1, scanned[i]);
    }
}

void MonitorChannelsTest::periodicScanPublishesAndSaves()
{
    ChannelMonitorFixture fixture;
    fixture.state->ssid = u"Home"_s;
    const QList<WiFiChannelTraffic> rows{row(u"2.4 GHz"_s, 1, 2), row(u"5 GHz"_s, 36, 1)};
    fixture.state->periodicScan = {rows, std::nullopt};
    WiFiNetworkProfile stored;
    stored.identifier = {u"Home"_s, std::nullopt};
    stored.recommendedChannels.channelsByBand = {{u"6 GHz"_s, {37}}, {u"2.4 GHz"_s, {1}}};
    fixture.storeProfile(u"ssid:home"_s, stored);
    fixture.createMonitor();

    fixture.monitor->requestRefresh();
    settle();
    const QDateTime capturedAt = fixture.state->clock;
    QCOMPARE(fixture.monitor->channelTraffic(), rows);
    QCOMPARE(fixture.monitor->channelTrafficErrorMessage(), std::nullopt);
    QCOMPARE(fixture.monitor->channelTrafficScannedAt(), std::optional(capturedAt));

    const WiFiNetworkProfile profile = fixture.monitor->networkProfiles().value(u"ssid:home"_s);
    QCOMPARE(profile.recommendedChannels.scannedAt, std::optional(capturedAt));
    const QMap<QString, QList<qint64>> expected{
        {u"2.4 GHz"_s, {6, 11}}, {u"5 GHz"_s, {40, 44}}, {u"6 GHz"_s, {37}}};
    QCOMPARE(profile.recommendedChannels.channelsByBand, expected);
    // What the monitor saved is what the next run loads.
    const auto saved = decodeNetworkProfiles(*fixture.store->data(QString::fromLatin1(PreferenceKey::networkProfiles)));
    QCOMPARE(saved->value(u"ssid:home"_s).recommendedChannels, profile.recommendedChannels);

    // An error clears the rows; the next success clears the error.
    fixture.advance(12);
    fixture.state->periodicScan = {{}, u"Wi-Fi is turned off."_s};
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.monitor->channelTraffic(), QList<WiFiChannelTraffic>{});
    QCOMPARE(fixture.monitor->channelTrafficErrorMessage(), std::optional(u"Wi-Fi is turned off."_s));
    fixture.advance(12);
    fixture.state->periodicScan = {rows, std::nullopt};
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.monitor->channelTraffic(), rows);
    QCOMPARE(fixture.monitor->channelTrafficErrorMessage(), std::nullopt);
}

void MonitorChannelsTest::onDemandPublishesOnlyTheLastPress_data()
{
    QTest::addColumn<bool>("firstAnswersFirst");
    QTest::addRow("first scan answers first") << true;
    QTest::addRow("second scan answers first, the first comes late") << false;
}

void MonitorChannelsTest::onDemandPublishesOnlyTheLastPress()
{
    QFETCH(bool, firstAnswersFirst);
    ChannelMonitorFixture fixture;
    fixture.state->ssid = u"Home"_s;
    fixture.createMonitor();
    fixture.monitor->requestRefresh();
    settle();
    QVERIFY(fixture.monitor->currentNetworkIdentifier().has_value());

    const WiFiChannelTrafficScan firstScan{{row(u"2.4 GHz"_s, 1, 5)}, std::nullopt};
    const WiFiChannelTrafficScan secondScan{{row(u"2.4 GHz"_s, 6, 3), row(u"2.4 GHz"_s, 11, 1)}, std::nullopt};
    fixture.advance(1);
    fixture.monitor->refreshChannelTraffic();
    fixture.advance(1);
    fixture.monitor->refreshChannelTraffic();
    QCOMPARE(fixture.state->pendingOnDemandScans.size(), size_t(2));

    int publications = 0;
    QObject::connect(fixture.monitor.get(), &WiFiMonitor::channelTrafficChanged, [&] { ++publications; });
    fixture.advance(3);
    const QDateTime answeredAt = fixture.state->clock;
    if (firstAnswersFirst) {
        fixture.answerOnDemandScan(0, firstScan);
        settle();
        QCOMPARE(publications, 0);
        fixture.answerOnDemandScan(1, secondScan);
    } else {
        fixture.answerOnDemandScan(1, secondScan);
        settle();
        fixture.advance(2);
        fixture.answerOnDemandScan(0, firstScan);
    }
    settle();

    QCOMPARE(publications, 1);
    QCOMPARE(fixture.monitor->channelTraffic(), secondScan.channels);
    QCOMPARE(fixture.monitor->channelTrafficScannedAt(), std::optional(answeredAt));
    const WiFiNetworkProfile profile = fixture.monitor->networkProfiles().value(u"ssid:home"_s);
    QCOMPARE(profile.recommendedChannels.scannedAt, std::optional(answeredAt));
    QCOMPARE(profile.recommendedChannels.channels(WiFiBand::TwoPointFourGHz), (QList<qint64>{1}));
}

void MonitorChannelsTest::onDemandScanPostponesThePeriodicOne()
{
    ChannelMonitorFixture fixture;
    fixture.createMonitor();
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.state->periodicScans, 1);

    fixture.advance(6);
    fixture.monitor->refreshChannelTraffic();
    fixture.answerOnDemandScan(0, {});
    settle();
    QCOMPARE(fixture.monitor->channelTrafficScannedAt(), std::optional(fixture.state->clock));

    // 12 s after the periodic scan but only 6 s after the on-demand one.
    fixture.advance(6);
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.state->periodicScans, 1);
    fixture.advance(6);
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.state->periodicScans, 2);
}

void MonitorChannelsTest::stoppingDropsTheOnDemandScan()
{
    ChannelMonitorFixture fixture;
    fixture.createMonitor();
    fixture.monitor->refreshChannelTraffic();
    fixture.monitor->setEnabled(false);
    fixture.answerOnDemandScan(0, {{row(u"5 GHz"_s, 36, 1)}, std::nullopt});
    settle();
    QCOMPARE(fixture.monitor->channelTraffic(), QList<WiFiChannelTraffic>{});
    QCOMPARE(fixture.monitor->channelTrafficScannedAt(), std::nullopt);
}

void MonitorChannelsTest::liveOrSavedRecommendations_data()
{
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<ChannelRecommendationSnapshot>("stored");
    QTest::addColumn<QString>("ssid");
    QTest::addColumn<WiFiBand>("band");
    QTest::addColumn<QList<qint64>>("expectedChannels");
    QTest::addColumn<bool>("expectsSavedDate");

    const QDateTime savedAt = Timestamp::referenceDate().addDays(8000);
    const ChannelRecommendationSnapshot saved{savedAt, {{u"2.4 GHz"_s, {11}}, {u"6 GHz"_s, {37}}, {u"5 GHz"_s, {}}}};
    const ChannelRecommendationSnapshot undated{std::nullopt, {{u"6 GHz"_s, {37}}}};
    const QString home = u"ssid:home"_s;

    QTest::addRow("2.4: the live scan wins over the saved list, the saved date shows")
        << home << saved << u"Home"_s << WiFiBand::TwoPointFourGHz << QList<qint64>{6, 11} << true;
    QTest::addRow("5: live answer; an empty saved list has no date")
        << home << saved << u"Home"_s << WiFiBand::FiveGHz << QList<qint64>{36, 40} << false;
    QTest::addRow("6 GHz: no live answer, the saved list and its date")
        << home << saved << u"Home"_s << WiFiBand::SixGHz << QList<qint64>{37} << true;
    QTest::addRow("6 GHz: a saved list without a scan time has no date")
        << home << undated << u"Home"_s << WiFiBand::SixGHz << QList<qint64>{37} << false;
    QTest::addRow("generic band: nothing saved, nothing shown")
        << home << saved << u"Home"_s << WiFiBand::WiFi << QList<qint64>{} << false;
    QTest::addRow("6 GHz: another network's profile is not consulted")
        << u"ssid:office"_s << saved << u"Home"_s << WiFiBand::SixGHz << QList<qint64>{} << false;
    QTest::addRow("6 GHz: without a current network nothing is saved")
        << home << saved << QString() << WiFiBand::SixGHz << QList<qint64>{} << false;
    QTest::addRow("2.4: without a current network the live answer stays, no date")
        << home << saved << QString() << WiFiBand::TwoPointFourGHz << QList<qint64>{6, 11} << false;
}

void MonitorChannelsTest::liveOrSavedRecommendations()
{
    QFETCH(QString, storedKey);
    QFETCH(ChannelRecommendationSnapshot, stored);
    QFETCH(QString, ssid);
    QFETCH(WiFiBand, band);
    QFETCH(QList<qint64>, expectedChannels);
    QFETCH(bool, expectsSavedDate);

    ChannelMonitorFixture fixture;
    WiFiNetworkProfile profile;
    profile.identifier = {storedKey.mid(5), std::nullopt};
    profile.recommendedChannels = stored;
    fixture.storeProfile(storedKey, profile);
    fixture.state->periodicScan = {{row(u"2.4 GHz"_s, 1, 2)}, std::nullopt};
    fixture.createMonitor();

    // Scan off any network first, then join without scanning, so the saved
    // recommendation is still the stored one.
    fixture.monitor->requestRefresh();
    settle();
    fixture.advance(5);
    fixture.state->ssid = ssid;
    fixture.monitor->requestRefresh();
    settle();
    QCOMPARE(fixture.state->periodicScans, 1);
    QCOMPARE(fixture.monitor->currentNetworkIdentifier().has_value(), !ssid.isEmpty());

    QCOMPARE(fixture.monitor->recommendedChannels(band), expectedChannels);
    const std::optional<QDateTime> expectedDate =
        expectsSavedDate ? stored.scannedAt : std::optional<QDateTime>();
    QCOMPARE(fixture.monitor->savedRecommendationDate(band), expectedDate);
}

QTEST_GUILESS_MAIN(MonitorChannelsTest)
#include "tst_monitor_channels.moc"
