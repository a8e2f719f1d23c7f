// SPDX-License-Identifier: MIT
#include "metric_history.h"
#include "network_profile.h"
#include "string_table.h"
#include "wifi_snapshot.h"

#include <QTest>

using namespace Qt::StringLiterals;

/** Which network a sample belongs to, its profile key, and how its history grows. */
class NetworkIdentityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void identifierFromSnapshot_data();
    void identifierFromSnapshot();
    void missingAdapterIsNoNetwork_data();
    void missingAdapterIsNoNetwork();
    void historyKeepsTheLast36Samples();
    void historyAppendsZeroForAMissingLatency();
    void storedLongHistoryIsCutAtTheNextAppend();
    void historyReadBetweenSamplesStaysSmall();
};

void NetworkIdentityTest::identifierFromSnapshot_data()
{
    QTest::addColumn<QString>("networkName");
    QTest::addColumn<std::optional<QString>>("bssid");
    QTest::addColumn<std::optional<WiFiNetworkIdentifier>>("identifier");
    QTest::addColumn<QString>("key");

    using Id = WiFiNetworkIdentifier;
    QTest::addRow("name is trimmed") << u"  Home \n"_s << std::optional<QString>() << std::optional(Id{u"Home"_s, std::nullopt}) << u"ssid:home"_s;
    QTest::addRow("not connected placeholder") << Strings::text(Strings::wifiNotConnected) << std::optional<QString>()
                                               << std::optional<Id>() << QString();
    QTest::addRow("turned off placeholder") << Strings::text(Strings::wifiTurnedOff) << std::optional<QString>()
                                            << std::optional<Id>() << QString();
    QTest::addRow("no adapter placeholder") << Strings::text(Strings::wifiNoAdapter) << std::optional<QString>()
                                            << std::optional<Id>() << QString();
    QTest::addRow("placeholder with a BSSID keeps both") << Strings::text(Strings::wifiConnected) << std::optional(u"AA:BB:CC:DD:EE:FF"_s)
                                                         << std::optional(Id{Strings::text(Strings::wifiConnected), u"AA:BB:CC:DD:EE:FF"_s})
                                                         << u"bssid:aa:bb:cc:dd:ee:ff"_s;
    QTest::addRow("white-space BSSID is absent") << u"Home"_s << std::optional(u"  "_s) << std::optional(Id{u"Home"_s, std::nullopt}) << u"ssid:home"_s;
    QTest::addRow("BSSID is trimmed") << u"Home"_s << std::optional(u" 0a:1b:2c:3d:4e:5f "_s) << std::optional(Id{u"Home"_s, u"0a:1b:2c:3d:4e:5f"_s})
                                      << u"bssid:0a:1b:2c:3d:4e:5f"_s;
    QTest::addRow("empty name with a BSSID") << u""_s << std::optional(u"AA:BB:CC:00:00:01"_s) << std::optional(Id{u""_s, u"AA:BB:CC:00:00:01"_s})
                                             << u"bssid:aa:bb:cc:00:00:01"_s;
    QTest::addRow("nothing known") << u" "_s << std::optional(u""_s) << std::optional<Id>() << QString();
    QTest::addRow("names differing in case share a key") << u"HOME"_s << std::optional<QString>() << std::optional(Id{u"HOME"_s, std::nullopt})
                                                         << u"ssid:home"_s;
    QTest::addRow("full lower-case mapping") << u"ÉCOLE"_s << std::optional<QString>() << std::optional(Id{u"ÉCOLE"_s, std::nullopt})
                                             << u"ssid:école"_s;
}

void NetworkIdentityTest::identifierFromSnapshot()
{
    QFETCH(QString, networkName);
    QFETCH(std::optional<QString>, bssid);
    QFETCH(std::optional<WiFiNetworkIdentifier>, identifier);
    QFETCH(QString, key);

    WiFiSnapshot snapshot = placeholderSnapshot(QDateTime::currentDateTimeUtc());
    snapshot.networkName = networkName;
    snapshot.bssid = bssid;
    const auto derived = networkIdentifier(snapshot);
    QCOMPARE(derived, identifier);
    if (derived)
        QCOMPARE(profileKey(*derived), key);
}

void NetworkIdentityTest::missingAdapterIsNoNetwork_data()
{
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<bool>("isNetwork");
    // The text names the adapter the sample was pinned to, which the snapshot carries.
    QTest::addRow("the pinned adapter's own sample") << u"wlan1"_s << false;
    QTest::addRow("a network that happens to carry that name") << u"wlan0"_s << true;
}

void NetworkIdentityTest::missingAdapterIsNoNetwork()
{
    QFETCH(QString, interfaceName);
    QFETCH(bool, isNetwork);
    WiFiSnapshot snapshot = placeholderSnapshot(QDateTime::currentDateTimeUtc());
    snapshot.interfaceName = interfaceName;
    snapshot.networkName = Strings::format(Strings::wifiAdapterNotFound, {u"wlan1"_s});
    QCOMPARE(networkIdentifier(snapshot).has_value(), isNetwork);
}

void NetworkIdentityTest::historyKeepsTheLast36Samples()
{
    MetricHistory history;
    WiFiSnapshot snapshot = placeholderSnapshot(QDateTime::currentDateTimeUtc());
    for (int i = 1; i <= 37; ++i) {
        snapshot.linkRateMbps = i;
        snapshot.snr = i;
        snapshot.signalDBm = -i;
        snapshot.noiseDBm = -90 - i;
        snapshot.pingMS = i;
        history.append(snapshot, metricHistoryLength);
    }
    for (const QList<double> *series : {&history.linkRate, &history.snr, &history.signal, &history.noise, &history.ping})
        QCOMPARE(series->size(), 36);
    QCOMPARE(history.linkRate.first(), 2.0);
    QCOMPARE(history.linkRate.last(), 37.0);
    QCOMPARE(history.noise.first(), -92.0);
}

void NetworkIdentityTest::historyAppendsZeroForAMissingLatency()
{
    MetricHistory history;
    WiFiSnapshot snapshot = placeholderSnapshot(QDateTime::currentDateTimeUtc());
    snapshot.linkRateMbps = 300;
    snapshot.snr = 25;
    snapshot.signalDBm = -67;
    snapshot.noiseDBm = -92;
    history.append(snapshot, metricHistoryLength);
    QCOMPARE(history, (MetricHistory{{300}, {25}, {-67}, {-92}, {0}}));
}

void NetworkIdentityTest::storedLongHistoryIsCutAtTheNextAppend()
{
    MetricHistory history;
    for (int i = 0; i < 50; ++i) {
        for (QList<double> *series : {&history.linkRate, &history.snr, &history.signal, &history.noise, &history.ping})
            series->append(i);
    }
    history.append(placeholderSnapshot(QDateTime::currentDateTimeUtc()), metricHistoryLength);
    QCOMPARE(history.ping.size(), 36);
    QCOMPARE(history.ping.first(), 15.0);
    QCOMPARE(history.ping.last(), 0.0);
}

void NetworkIdentityTest::historyReadBetweenSamplesStaysSmall()
{
    // The monitor publishes a copy of the history after every sample; the copy
    // must not make each series keep a block that grows with every sample.
    MetricHistory history;
    MetricHistory published;
    WiFiSnapshot snapshot = placeholderSnapshot(QDateTime::currentDateTimeUtc());
    for (int i = 1; i <= 2000; ++i) {
        snapshot.linkRateMbps = i;
        snapshot.pingMS = i;
        history.append(snapshot, metricHistoryLength);
        published = history;
    }
    for (const QList<double> *series : {&history.linkRate, &history.snr, &history.signal, &history.noise, &history.ping}) {
        QCOMPARE(series->size(), metricHistoryLength);
        QVERIFY2(series->capacity() <= 2 * metricHistoryLength, qPrintable(u"capacity %1"_s.arg(series->capacity())));
    }
    QCOMPARE(history.linkRate.first(), 1965.0);
    QCOMPARE(history.ping.last(), 2000.0);
    QCOMPARE(published, history);
}

QTEST_GUILESS_MAIN(NetworkIdentityTest)
#include "tst_network_identity.moc"
