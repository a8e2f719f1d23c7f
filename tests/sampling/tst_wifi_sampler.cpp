// SPDX-License-Identifier: MIT
// One sample from a fake interface and fake probes: what lands in the snapshot, and
// which probes run.
#include "fake_interface_source.h"
#include "wifi_sample_json.h"
#include "wifi_sampler.h"

#include <QCoroTask>

#include <QJsonObject>
#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the first clock read returns. It is in UTC, which the JSON row relies on when it expects
// "2025-05-20T08:00:00.000Z".
const QDateTime firstClock = QDateTime(QDate(2025, 5, 20), QTime(8, 0), Qt::UTC);

/** A 5 GHz HE link as a laptop would read it. */
WiFiInterfaceReading associatedReading()
{
    // Most tests copy this reading and change a field or two. With it a rate of 866.5 Mbps becomes
    // 867, and a signal of -50 over noise of -90 becomes an SNR of 40.
    return WiFiInterfaceReading{
        .powerOn = true,
        .rssiValue = -50,
        .noiseMeasurement = -90,
        .transmitRateMbps = 866.5,
        .wlanChannel = WiFiChannelRecord{36, WiFiBand::FiveGHz},
        .activePHYMode = int(WiFiPHYMode::IEEE80211ax),
        .interfaceName = u"wlan0"_s,
        .ssid = u"Home"_s,
        .bssid = u"02:00:00:00:04:00"_s,
    };
}

/** Fake probes that record what they were asked. */
struct ProbeLog
{
    // Interface names handed to the router lookup, in call order. An empty entry means the lookup
    // was made without a name.
    QStringList routerLookups;
    // Router addresses handed to the latency probe; the list stays empty when no router was found.
    QStringList latencyProbes;
    QStringList addressLookups;
    // Drives the fake clock: read number n, counted from 0, returns firstClock plus n minutes.
    int clockReads = 0;
};

// Builds probes with fixed answers, where nullopt stands for a probe that found nothing. The
// lambdas share ownership of the log, so a test can still read it after the sampler and its probes
// are gone.
WiFiSamplerProbes fakeProbes(std::shared_ptr<ProbeLog> log, std::optional<QString> router, std::optional<double> latency,
                             std::optional<QString> localAddress)
{
    return WiFiSamplerProbes{
        .discoverRouterAddress = [log, router](const QString &name) {
            log->routerLookups.append(name);
            return router;
        },
        .measureRouterLatency = [log, latency](QString address) -> QCoro::Task<std::optional<double>> {
            // This lambda is a coroutine: its captures live in the closure, not in the coroutine
            // frame, so the closure has to exist for as long as the body runs. The address is
            // taken by value and so belongs to the frame.
            log->latencyProbes.append(address);
            co_return latency;
        },
        .localIPv4Address = [log, localAddress](const QString &name) {
            log->addressLookups.append(name);
            return localAddress;
        },
        // Each read is a minute later, so the snapshot shows which read it kept.
        .now = [log]() { return firstClock.addSecs(60 * log->clockReads++); },
    };
}

// Takes one sample with no pinned adapter and blocks, running the event loop, until the task is
// done. Tests that pin an adapter or ask the source what was read build their own sampler instead.
WiFiSnapshot sampleOnce(std::optional<WiFiInterfaceReading> reading, const WiFiSamplerProbes &probes)
{
    const WiFiSampler sampler(std::make_shared<FakeInterfaceSource>(std::move(reading)), probes);
    return QCoro::waitFor(sampler.sample());
}

} // namespace

// Each test makes its own log, source and sampler, so the tests can run in any order; the default
// locale is the one setting they share.
class WiFiSamplerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Text formatted through the default locale then reads the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void associatedLink()
    {
        const auto log = std::make_shared<ProbeLog>();
        const WiFiSnapshot snapshot
            = sampleOnce(associatedReading(), fakeProbes(log, u"192.168.1.1"_s, 3.4, u"192.168.1.20"_s));
        // The whole snapshot is compared, so a change to any compared field shows up here. The
        // latency keeps its fraction in pingMS, 3.4, while the description rounds it to 3 ms.
        const WiFiSnapshot expected{
            .capturedAt = firstClock, // taken once, after the probe
            .interfaceName = u"wlan0"_s,
            .networkName = u"Home"_s,
            .bssid = u"02:00:00:00:04:00"_s,
            .localIPAddress = u"192.168.1.20"_s,
            .routerAddress = u"192.168.1.1"_s,
            .bandLabel = u"5 GHz"_s,
            .channelLabel = u"Ch 36"_s,
            .phyLabel = u"Wi-Fi 6"_s,
            .linkRateMbps = 867,
            .snr = 40,
            .signalDBm = -50,
            .noiseDBm = -90,
            .qualityScore = 99,
            .pingMS = 3.4,
            .status = ConnectionStatus::Excellent,
            .statusDescription = u"Fast link, 3 ms to 192.168.1.1"_s,
            .isNoiseEstimated = false,
        };
        QCOMPARE(snapshot, expected);
        // The interface name from the reading goes to the router and address lookups, and the
        // router found goes on to the latency probe. Each list holds one entry, so no probe ran
        // twice.
        QCOMPARE(log->routerLookups, QStringList{u"wlan0"_s});
        QCOMPARE(log->latencyProbes, QStringList{u"192.168.1.1"_s});
        QCOMPARE(log->addressLookups, QStringList{u"wlan0"_s});
    }

    void readings_data()
    {
        QTest::addColumn<WiFiInterfaceReading>("reading");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        // One reading is changed step by step, and each row stores a copy of its state at that
        // point. Moving a row therefore changes its input, unless associatedReading() has just
        // been assigned again.
        WiFiInterfaceReading reading = associatedReading();
        reading.transmitRateMbps = 144.4;
        QTest::addRow("144.4 Mbps rounds to 144") << reading << u"linkRateMbps"_s << QVariant(qint64(144));
        reading.transmitRateMbps = 0.5;
        // Halves go up here: rounding to the nearest even number would give 0 and show a working
        // link without a rate.
        QTest::addRow("0.5 Mbps rounds away from zero") << reading << u"linkRateMbps"_s << QVariant(qint64(1));
        reading.transmitRateMbps = qQNaN();
        QTest::addRow("a rate that is not a number reads 0") << reading << u"linkRateMbps"_s << QVariant(qint64(0));
        reading.transmitRateMbps = 1e300;
        // Converting NaN or a double this large to a 64-bit integer is undefined in C++, so such
        // rates have to be caught before the conversion; both are expected to read 0.
        QTest::addRow("a rate beyond 64 bits reads 0") << reading << u"linkRateMbps"_s << QVariant(qint64(0));

        reading = associatedReading();
        // The noise is still -90, so the plain difference would be -95 - -90 = -5; a negative SNR
        // is reported as 0.
        reading.rssiValue = -95;
        QTest::addRow("noise above the signal gives SNR 0") << reading << u"snr"_s << QVariant(qint64(0));
        // Without a channel record both labels fall back to the same placeholder, so the two rows
        // share this reading.
        reading.wlanChannel.reset();
        QTest::addRow("no channel: band --") << reading << u"bandLabel"_s << QVariant(u"--"_s);
        QTest::addRow("no channel: channel --") << reading << u"channelLabel"_s << QVariant(u"--"_s);
        // A channel is known again, but its band is the unnamed one: the label becomes the general
        // Wi-Fi text and not the -- of a missing channel.
        reading.wlanChannel = WiFiChannelRecord{6, WiFiBand::WiFi};
        QTest::addRow("unknown band reads Wi-Fi") << reading << u"bandLabel"_s << QVariant(u"Wi-Fi"_s);
        reading.activePHYMode = int(WiFiPHYMode::IEEE80211be);
        QTest::addRow("an EHT link reads Wi-Fi 7") << reading << u"phyLabel"_s << QVariant(u"Wi-Fi 7"_s);
        // The mode is a plain int, so a number without a label can arrive here and has to give the
        // placeholder.
        reading.activePHYMode = 8;
        QTest::addRow("an unknown PHY reads --") << reading << u"phyLabel"_s << QVariant(u"--"_s);

        reading = associatedReading();
        // Only the names are removed. Signal, channel and rate stay, so this is a working link
        // whose identity is withheld, not a disconnected one.
        reading.ssid.reset();
        reading.bssid.reset();
        QTest::addRow("a withheld name reads Wi-Fi connected")
            << reading << u"networkName"_s << QVariant(u"Wi-Fi connected"_s);
        QTest::addRow("a withheld BSSID stays absent") << reading << u"hasBSSID"_s << QVariant(false);
    }
    void readings()
    {
        QFETCH(WiFiInterfaceReading, reading);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        // The probes give the same answers for each row, so a difference in the result comes from
        // the reading alone.
        const WiFiSnapshot snapshot
            = sampleOnce(reading, fakeProbes(std::make_shared<ProbeLog>(), u"192.168.1.1"_s, 3.4, u"192.168.1.20"_s));
        // A misspelt name would read as an invalid QVariant too, so the property must exist.
        const int index = WiFiSnapshot::staticMetaObject.indexOfProperty(field.toLatin1());
        QVERIFY2(index >= 0, qPrintable(u"WiFiSnapshot has no property "_s + field));
        // Looking the property up by name lets one test body check fields of different types. The
        // snapshot is a gadget and not a QObject, hence readOnGadget().
        const QVariant actual = WiFiSnapshot::staticMetaObject.property(index).readOnGadget(&snapshot);
        QCOMPARE(actual, value);
    }

    void missingNoiseUsesTheReferenceFloor()
    {
        WiFiInterfaceReading reading = associatedReading();
        // With no measured noise the sampler puts -95 in its place and marks it as estimated, so
        // the SNR is -40 - -95 = 55.
        reading.noiseMeasurement.reset();
        reading.rssiValue = -40;
        reading.transmitRateMbps = 1200;
        const WiFiSnapshot snapshot
            = sampleOnce(reading, fakeProbes(std::make_shared<ProbeLog>(), u"192.168.1.1"_s, 2.0, u"192.168.1.20"_s));
        QCOMPARE(snapshot.noiseDBm, -95);
        QVERIFY(snapshot.isNoiseEstimated);
        QCOMPARE(snapshot.snr, 55);
        // A perfect link on a driver without noise readings is not marked down.
        QCOMPARE(snapshot.qualityScore, 100);
        QCOMPARE(snapshot.status, ConnectionStatus::Excellent);
    }

    void poweredOff()
    {
        WiFiInterfaceReading off = associatedReading();
        // The other fields still describe a good link and the probes would answer, so the test
        // shows that the power state alone decides.
        off.powerOn = false;
        const auto log = std::make_shared<ProbeLog>();
        const WiFiSnapshot snapshot = sampleOnce(off, fakeProbes(log, u"192.168.1.1"_s, 3.4, u"192.168.1.20"_s));
        // Equality with firstClock also shows that the snapshot kept the first clock read, not a
        // later one.
        QCOMPARE(snapshot, poweredOffSnapshot(firstClock));
        // These literals pin the texts of poweredOffSnapshot() itself; the comparison above would
        // still pass if that function changed them.
        QCOMPARE(snapshot.networkName, u"Wi-Fi is turned off"_s);
        QCOMPARE(snapshot.statusDescription, u"Enable Wi-Fi to see live stats"_s);
        QCOMPARE(snapshot.routerAddress, u"Unavailable"_s);
        QCOMPARE(snapshot.status, ConnectionStatus::Offline);
        QVERIFY(log->routerLookups.isEmpty());
        QVERIFY(log->latencyProbes.isEmpty());
        QVERIFY(log->addressLookups.isEmpty());
    }

    void adapterChoice_data()
    {
        // The adapters are listed in the order the source offers them, which matters because ties
        // go to the earlier one.
        QTest::addColumn<QList<WiFiInterfaceReading>>("adapters");
        // An empty name leaves the choice to the sampler: the first connected adapter, else the
        // first that is on, else the first in the list. A name restricts it to that adapter,
        // whatever its state.
        QTest::addColumn<QString>("pinned");
        // The names the source is expected to have been asked to read. Adapters that were passed
        // over must not appear.
        QTest::addColumn<QStringList>("adaptersRead");
        QTest::addColumn<QString>("interfaceName");
        QTest::addColumn<QString>("networkName");
        QTest::addColumn<QString>("statusDescription");

        // Builds an adapter from the associated reading. Without a network it also loses its
        // signal and BSSID, but keeps channel, noise and rate, so the rows that expect no link
        // show that those three do not count as one.
        const auto adapter = [](const QString &name, bool isOn, const std::optional<QString> &network) {
            WiFiInterfaceReading reading = associatedReading();
            reading.interfaceName = name;
            reading.powerOn = isOn;
            reading.ssid = network;
            if (!network) {
                reading.rssiValue = 0;
                reading.bssid.reset();
            }
            return reading;
        };
        const WiFiInterfaceReading home = adapter(u"wlan0"_s, true, u"Home"_s);
        const WiFiInterfaceReading office = adapter(u"wlan1"_s, true, u"Office"_s);
        const WiFiInterfaceReading firstOff = adapter(u"wlan0"_s, false, std::nullopt);
        const WiFiInterfaceReading firstIdle = adapter(u"wlan0"_s, true, std::nullopt);
        const WiFiInterfaceReading secondOff = adapter(u"wlan1"_s, false, std::nullopt);
        const WiFiInterfaceReading secondIdle = adapter(u"wlan1"_s, true, std::nullopt);
        const QString turnedOff = u"Wi-Fi is turned off"_s;
        const QString enable = u"Enable Wi-Fi to see live stats"_s;
        const QString noLink = u"No active Wi-Fi link"_s;
        // The probes in adapterChoice() answer with 3.4 ms, which the description shows as 3.
        const QString fast = u"Fast link, 3 ms to 192.168.1.1"_s;

        // With no adapter and no pinned name, the snapshot falls back to "Wi-Fi" as the interface
        // name.
        QTest::addRow("none: no adapter, nothing read")
            << QList<WiFiInterfaceReading>{} << QString() << QStringList{} << u"Wi-Fi"_s << u"No Wi-Fi adapter"_s
            << u"This computer has no Wi-Fi adapter."_s;
        // An adapter that is off is read, yet the snapshot shows the general "Wi-Fi" and not
        // wlan0.
        QTest::addRow("one, off") << QList{firstOff} << QString() << QStringList{u"wlan0"_s} << u"Wi-Fi"_s
                                  << turnedOff << enable;
        QTest::addRow("one, on and disconnected")
            << QList{firstIdle} << QString() << QStringList{u"wlan0"_s} << u"wlan0"_s << u"Wi-Fi connected"_s << noLink;
        // The first adapter is on but idle. It is passed over without being read, so only wlan1 is
        // in the list.
        QTest::addRow("two, the second connected") << QList{firstIdle, office} << QString() << QStringList{u"wlan1"_s}
                                                   << u"wlan1"_s << u"Office"_s << fast;
        QTest::addRow("two, the first off and the second connected")
            << QList{firstOff, office} << QString() << QStringList{u"wlan1"_s} << u"wlan1"_s << u"Office"_s << fast;
        QTest::addRow("two connected: the first") << QList{home, office} << QString() << QStringList{u"wlan0"_s}
                                                  << u"wlan0"_s << u"Home"_s << fast;
        // The first adapter is off and the second merely on, so being on counts for more than
        // coming first.
        QTest::addRow("none connected: the first that is on")
            << QList{firstOff, secondIdle} << QString() << QStringList{u"wlan1"_s} << u"wlan1"_s
            << u"Wi-Fi connected"_s << noLink;
        QTest::addRow("both off: the first") << QList{firstOff, secondOff} << QString() << QStringList{u"wlan0"_s}
                                             << u"Wi-Fi"_s << turnedOff << enable;
        QTest::addRow("pinned: wins over the connected one")
            << QList{home, secondIdle} << u"wlan1"_s << QStringList{u"wlan1"_s} << u"wlan1"_s << u"Wi-Fi connected"_s
            << noLink;
        // A pinned adapter that is off does not hand over to wlan0, even though that one has a
        // link.
        QTest::addRow("pinned and off: off, not the connected one")
            << QList{home, secondOff} << u"wlan1"_s << QStringList{u"wlan1"_s} << u"Wi-Fi"_s << turnedOff << enable;
        // The missing name is kept as the interface name, and neither of the two connected
        // adapters is read in its place.
        QTest::addRow("pinned and missing: named, never another adapter")
            << QList{home, office} << u"wlan9"_s << QStringList{} << u"wlan9"_s << u"Wi-Fi adapter wlan9 not found"_s
            << u"Pelorin is set to watch wlan9, but this computer has no Wi-Fi adapter of that name."_s;
        QTest::addRow("pinned, and no adapter at all")
            << QList<WiFiInterfaceReading>{} << u"wlan9"_s << QStringList{} << u"wlan9"_s
            << u"Wi-Fi adapter wlan9 not found"_s
            << u"Pelorin is set to watch wlan9, but this computer has no Wi-Fi adapter of that name."_s;
    }
    void adapterChoice()
    {
        QFETCH(QList<WiFiInterfaceReading>, adapters);
        QFETCH(QString, pinned);
        QFETCH(QStringList, adaptersRead);
        QFETCH(QString, interfaceName);
        QFETCH(QString, networkName);
        QFETCH(QString, statusDescription);

        // The test keeps its own pointer to the source, because it asks after the sample which
        // adapters were read.
        const auto source = std::make_shared<FakeInterfaceSource>(adapters);
        const auto log = std::make_shared<ProbeLog>();
        const WiFiSampler sampler(source, fakeProbes(log, u"192.168.1.1"_s, 3.4, u"192.168.1.20"_s), pinned);
        const WiFiSnapshot snapshot = QCoro::waitFor(sampler.sample());
        QCOMPARE(source->readNames(), adaptersRead);
        QCOMPARE(snapshot.interfaceName, interfaceName);
        QCOMPARE(snapshot.networkName, networkName);
        QCOMPARE(snapshot.statusDescription, statusDescription);
        if (adaptersRead.isEmpty()) {
            // No adapter: the powered-off shape, and nothing probed.
            WiFiSnapshot expected = poweredOffSnapshot(firstClock);
            // Only these three texts differ from the radio-off snapshot, so they are replaced and
            // the rest has to match, capture time included.
            expected.interfaceName = interfaceName;
            expected.networkName = networkName;
            expected.statusDescription = statusDescription;
            QCOMPARE(snapshot, expected);
            QVERIFY(log->routerLookups.isEmpty());
            QVERIFY(log->addressLookups.isEmpty());
        } else {
            // Only an adapter that is on is looked into further, and it is the one read.
            const bool isOff = snapshot.networkName == u"Wi-Fi is turned off"_s;
            // When both adapters are off, wlan0 is read but its address is not looked up. With
            // wlan0 off and wlan1 connected, both lists hold just wlan1.
            QCOMPARE(log->addressLookups, isOff ? QStringList{} : adaptersRead);
        }
    }

    void notAssociated()
    {
        // Only the power state and the name are given; the fields left out keep their defaults,
        // and the sampler must treat that as no link.
        WiFiInterfaceReading reading{.powerOn = true, .interfaceName = u"wlan0"_s};
        const auto log = std::make_shared<ProbeLog>();
        const WiFiSnapshot snapshot = sampleOnce(reading, fakeProbes(log, std::nullopt, std::nullopt, std::nullopt));
        QCOMPARE(snapshot.status, ConnectionStatus::Offline);
        QCOMPARE(snapshot.qualityScore, 0);
        QCOMPARE(snapshot.statusDescription, u"No active Wi-Fi link"_s);
        // The name text is the same as for a link whose name is withheld, so it cannot tell the
        // two apart; the status and the description do.
        QCOMPARE(snapshot.networkName, u"Wi-Fi connected"_s);
        QCOMPARE(snapshot.localIPAddress, u"Unavailable"_s);
        QCOMPARE(snapshot.routerAddress, u"Unavailable"_s);
        // The probe needs an address, so it is not run when no router was found.
        QVERIFY(log->latencyProbes.isEmpty());
    }

    void routerFindings_data()
    {
        QTest::addColumn<std::optional<QString>>("router");
        QTest::addColumn<std::optional<double>>("latency");
        QTest::addColumn<QString>("routerAddress");
        QTest::addColumn<QString>("description");
        // How many latency probes should run: one if there is an address to ask, otherwise none.
        QTest::addColumn<int>("probes");
        // A latency of 1.0 is on offer, but without a router nobody asks for it, so pingMS has to
        // stay absent.
        QTest::addRow("no router: no probe, the fallback description")
            << std::optional<QString>() << std::optional(1.0) << u"Unavailable"_s
            << u"Strong signal and clean airspace"_s << 0;
        QTest::addRow("a silent router keeps its address, without latency")
            << std::optional(u"10.0.0.1"_s) << std::optional<double>() << u"10.0.0.1"_s
            << u"Strong signal and clean airspace"_s << 1;
    }
    void routerFindings()
    {
        QFETCH(std::optional<QString>, router);
        QFETCH(std::optional<double>, latency);
        QFETCH(QString, routerAddress);
        QFETCH(QString, description);
        QFETCH(int, probes);
        const auto log = std::make_shared<ProbeLog>();
        const WiFiSnapshot snapshot = sampleOnce(associatedReading(), fakeProbes(log, router, latency, u"10.0.0.5"_s));
        QCOMPARE(snapshot.routerAddress, routerAddress);
        // Absent in both rows, once because no probe ran and once because the probe had no answer.
        // In either case the description speaks of the signal instead of the router.
        QCOMPARE(snapshot.pingMS, std::optional<double>());
        QCOMPARE(snapshot.statusDescription, description);
        QCOMPARE(log->latencyProbes.size(), probes);
    }

    void absentInterfaceName()
    {
        WiFiInterfaceReading reading = associatedReading();
        reading.interfaceName.reset();
        const auto log = std::make_shared<ProbeLog>();
        const WiFiSnapshot snapshot = sampleOnce(reading, fakeProbes(log, std::nullopt, std::nullopt, std::nullopt));
        // The lookups still run and get an empty name. "Wi-Fi" is a text for display and must not
        // reach them as if it were an interface.
        QCOMPARE(log->routerLookups, QStringList{QString()});
        QCOMPARE(log->addressLookups, QStringList{QString()});
        QCOMPARE(snapshot.interfaceName, u"Wi-Fi"_s);
        QCOMPARE(snapshot.localIPAddress, u"Unavailable"_s);
    }

    void sampleAsJson_data()
    {
        QTest::addColumn<std::optional<WiFiInterfaceReading>>("reading");
        QTest::addColumn<std::optional<QString>>("router");
        QTest::addColumn<QString>("pinned");
        // Holds the members a row cares about; sampleAsJson() compares only those and checks
        // separately that the full set of names is present.
        QTest::addColumn<QJsonObject>("expected");
        // An explicit null, which differs from the undefined value of a missing member.
        const QJsonValue null = QJsonValue::Null;

        QTest::addRow("an associated link: every reading as data")
            << std::optional(associatedReading()) << std::optional(u"192.168.1.1"_s) << QString()
            << QJsonObject{{u"version"_s, 1}, {u"capturedAt"_s, u"2025-05-20T08:00:00.000Z"_s},
                           {u"hasAdapter"_s, true}, {u"isPoweredOn"_s, true}, {u"interfaceName"_s, u"wlan0"_s},
                           {u"networkName"_s, u"Home"_s}, {u"bssid"_s, u"02:00:00:00:04:00"_s},
                           {u"localIPAddress"_s, u"192.168.1.20"_s},
                           {u"routerAddress"_s, u"192.168.1.1"_s}, {u"bandLabel"_s, u"5 GHz"_s}, {u"channel"_s, 36},
                           {u"phyMode"_s, u"802.11ax"_s}, {u"linkRateMbps"_s, 867}, {u"signalDBm"_s, -50},
                           {u"noiseDBm"_s, -90}, {u"isNoiseEstimated"_s, false}, {u"snr"_s, 40},
                           {u"qualityScore"_s, 99}, {u"pingMS"_s, 3.4}, {u"status"_s, u"excellent"_s},
                           {u"statusDescription"_s, u"Fast link, 3 ms to 192.168.1.1"_s}};

        WiFiInterfaceReading off = associatedReading();
        off.powerOn = false;
        // Shared by the three rows without a usable radio. The interface name and hasAdapter are
        // left out because they are what tells those rows apart; the score and the status stay
        // real values, not null.
        const QJsonObject nothingRead{
            {u"isPoweredOn"_s, false}, {u"networkName"_s, null}, {u"bssid"_s, null}, {u"localIPAddress"_s, null},
            {u"routerAddress"_s, null}, {u"bandLabel"_s, null}, {u"channel"_s, null}, {u"phyMode"_s, null},
            {u"linkRateMbps"_s, null}, {u"signalDBm"_s, null}, {u"noiseDBm"_s, null}, {u"snr"_s, null},
            {u"pingMS"_s, null}, {u"qualityScore"_s, 0}, {u"status"_s, u"offline"_s}};
        QJsonObject radioOff = nothingRead;
        // JSON keeps the real name of an adapter that is off, where the snapshot text shows only
        // "Wi-Fi".
        radioOff.insert(u"interfaceName"_s, u"wlan0"_s);
        radioOff.insert(u"hasAdapter"_s, true);
        QTest::addRow("radio off: null where the snapshot shows Unavailable, -- or 0")
            << std::optional(off) << std::optional(u"192.168.1.1"_s) << QString() << radioOff;
        QJsonObject noInterface = nothingRead;
        noInterface.insert(u"interfaceName"_s, null);
        noInterface.insert(u"hasAdapter"_s, false);
        QTest::addRow("no adapter: not even a name")
            << std::optional<WiFiInterfaceReading>() << std::optional(u"192.168.1.1"_s) << QString() << noInterface;
        // The source does have a connected wlan0, but the pinned name is wlan9, so nothing of that
        // link may appear.
        QJsonObject pinnedMissing = nothingRead;
        pinnedMissing.insert(u"interfaceName"_s, u"wlan9"_s);
        pinnedMissing.insert(u"hasAdapter"_s, false);
        QTest::addRow("pinned adapter missing: its name, and no adapter")
            << std::optional(associatedReading()) << std::optional(u"192.168.1.1"_s) << u"wlan9"_s << pinnedMissing;

        // Noise is a property of the radio and is reported without a link, so -92 stays while the
        // link's own numbers are null.
        QTest::addRow("not associated: the radio's noise, no link numbers")
            << std::optional(WiFiInterfaceReading{.powerOn = true, .noiseMeasurement = -92, .interfaceName = u"wlan0"_s})
            << std::optional<QString>() << QString()
            << QJsonObject{{u"hasAdapter"_s, true}, {u"isPoweredOn"_s, true}, {u"networkName"_s, null},
                           {u"linkRateMbps"_s, null}, {u"signalDBm"_s, null}, {u"snr"_s, null}, {u"noiseDBm"_s, -92},
                           {u"routerAddress"_s, null}, {u"pingMS"_s, null}, {u"channel"_s, null}};

        WiFiInterfaceReading withheld = associatedReading();
        // The snapshot would show "Wi-Fi connected" here; JSON has to say null so that a reader
        // does not take that text for a network name.
        withheld.ssid.reset();
        withheld.wlanChannel = WiFiChannelRecord{6, WiFiBand::WiFi};
        QTest::addRow("a withheld name is null; a channel of no named band is Wi-Fi")
            << std::optional(withheld) << std::optional(u"192.168.1.1"_s) << QString()
            << QJsonObject{{u"networkName"_s, null}, {u"bandLabel"_s, u"Wi-Fi"_s}, {u"channel"_s, 6}};
    }
    void sampleAsJson()
    {
        QFETCH(std::optional<WiFiInterfaceReading>, reading);
        QFETCH(std::optional<QString>, router);
        QFETCH(QString, pinned);
        QFETCH(QJsonObject, expected);
        // A reading with a signal of 0 gets no local address. The radio-off row does have one on
        // offer, so its null shows that a powered-off adapter ignores it.
        const auto probes = fakeProbes(std::make_shared<ProbeLog>(), router, 3.4,
                                       reading && reading->rssiValue != 0 ? std::optional(u"192.168.1.20"_s) : std::nullopt);
        const WiFiSampler sampler(std::make_shared<FakeInterfaceSource>(reading), probes, pinned);
        const QJsonObject json = toJson(QCoro::waitFor(sampler.sampleWithData()));

        // keys() returns the names sorted, so this list has to stay in alphabetical order, and a
        // new member goes in at its sorted place.
        const QStringList members{u"bandLabel"_s, u"bssid"_s, u"capturedAt"_s, u"channel"_s, u"hasAdapter"_s,
                                  u"interfaceName"_s, u"isNoiseEstimated"_s, u"isPoweredOn"_s, u"linkRateMbps"_s,
                                  u"localIPAddress"_s, u"networkName"_s, u"noiseDBm"_s, u"phyMode"_s, u"pingMS"_s,
                                  u"qualityScore"_s, u"routerAddress"_s, u"signalDBm"_s, u"snr"_s, u"status"_s,
                                  u"statusDescription"_s, u"version"_s};
        QCOMPARE(json.keys(), members);
        // Loops over the expected members, so a row may be partial. A missing member would read as
        // undefined and not equal an expected null.
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            QVERIFY2(json.value(it.key()) == it.value(), qPrintable(it.key() + u": "_s + json.value(it.key()).toVariant().toString()));
    }

    void sampleOutlivesItsSampler()
    {
        auto source = std::make_shared<FakeInterfaceSource>(associatedReading());
        // The lambda is called at once and returns the task. Its sampler and probes are destroyed
        // on return, so from then on the task may use only what it holds itself.
        QCoro::Task<WiFiSnapshot> pending = [&] {
            const WiFiSampler sampler(source, fakeProbes(std::make_shared<ProbeLog>(), u"10.0.0.1"_s, 1.0, u"10.0.0.5"_s));
            return sampler.sample();
        }();
        QCOMPARE(QCoro::waitFor(std::move(pending)).networkName, u"Home"_s);
        // Exactly one read shows that the sample was completed once, not started over.
        QCOMPARE(source->readNames(), QStringList{u"wlan0"_s});
    }
};

// QCoro::waitFor() needs an application object for its event loop; the guiless main provides one
// without a display.
QTEST_GUILESS_MAIN(WiFiSamplerTest)
#include "tst_wifi_sampler.moc"
