// SPDX-License-Identifier: MIT
// Asking NetworkManager for a scan, against a stand-in NetworkManager on a
// private D-Bus daemon that this test starts.
#include "required_tools.h"
#include "scan_trigger.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFutureWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const QString serviceName = u"org.freedesktop.NetworkManager"_s;
const QString managerPath = u"/org/freedesktop/NetworkManager"_s;

/** An error NetworkManager answers with: its D-Bus name and message. */
struct Refusal
{
    QString name;
    QString message;
};

/**
 * NetworkManager's root object: knows one device, wlan0, under the path it
 * numbered it with (one started again may number it anew).
 */
class FakeNetworkManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")

public:
    explicit FakeNetworkManager(QString devicePath)
        : devicePath(std::move(devicePath))
    {
    }

    // Used twice: publish() registers the wireless device under this path, and
    // GetDeviceByIpIface() hands it to the client. Changing it after publish() would send clients
    // to a path where nothing is registered.
    QString devicePath;

public Q_SLOTS:
    QDBusObjectPath GetDeviceByIpIface(const QString &interfaceName)
    {
        // There is no return after the error because sendErrorReply() already answers the call. Qt
        // then ignores the slot's return value, so the path below never reaches a caller that
        // asked for another interface.
        if (interfaceName != "wlan0"_L1)
            sendErrorReply(u"org.freedesktop.NetworkManager.UnknownDevice"_s,
                           u"No device found for the requested iface."_s);
        return QDBusObjectPath(devicePath);
    }
};

/**
 * The wireless side of wlan0's device: answers a scan request before any scan
 * (NetworkManager starts it later, and not within 8 s of the last one it
 * started while connected), or refuses it as NetworkManager does. It answers
 * once polkit has decided, which took seconds for the first request after
 * polkit started: `answerDelay`.
 */
class FakeWirelessDevice : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Device.Wireless")

public:
    // Empty means the request is accepted.
    std::optional<Refusal> refusal;
    std::chrono::milliseconds answerDelay{0};
    // Counts requests that reached the device, whatever the answer, so a test can tell a refused
    // request from one that was never made.
    int scanRequests = 0;
    QVariantMap lastOptions;

public Q_SLOTS:
    void RequestScan(const QVariantMap &options)
    {
        // Recorded before any answer, so that refused and late requests count too. The row "no
        // answer within the wait" expects 1 here although its client has given up.
        ++scanRequests;
        lastOptions = options;
        if (answerDelay > 0ms) {
            // Keeps Qt from sending the normal empty reply when the slot returns. Without it the
            // caller would be answered at once and the delay would have no effect.
            setDelayedReply(true);
            // message() and connection() are only valid while the slot runs, so the lambda keeps
            // copies. With this as the timer's context, a device destroyed before the delay is
            // over, as after the 500 ms timeout row, drops the pending answer.
            QTimer::singleShot(answerDelay, this, [request = message(), bus = connection(), refusal = refusal] {
                bus.send(refusal ? request.createErrorReply(refusal->name, refusal->message) : request.createReply());
            });
            return;
        }
        // Without a refusal the slot just returns and Qt sends an empty reply, which is the
        // acceptance.
        if (refusal)
            sendErrorReply(refusal->name, refusal->message);
    }
};

} // namespace

Q_DECLARE_METATYPE(std::optional<Refusal>)
Q_DECLARE_METATYPE(std::chrono::milliseconds)

class NetworkManagerScanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void asksForAScan_data();
    void asksForAScan();
    void findsTheDeviceAgainAfterARestart();

private:
    /** Runs the blocking request on another thread while this one serves the stand-in. */
    bool request(const QString &interfaceName, const QDBusConnection &bus, std::chrono::milliseconds timeout = 10s);
    /** Puts a NetworkManager with that one device on the bus of `service`. */
    static void publish(QDBusConnection &service, FakeNetworkManager &manager, FakeWirelessDevice &device);

    // Holds the daemon's socket. It is declared before m_daemon and so is destroyed after it.
    QTemporaryDir m_directory;
    QProcess m_daemon;
    QString m_address;
};

void NetworkManagerScanTest::initTestCase()
{
    PELORIN_REQUIRE_TOOL(u"dbus-daemon"_s, u"dbus-daemon"_s);
    const QString daemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
    QVERIFY(m_directory.isValid());
    // With --nofork the daemon stays the direct child of m_daemon, so terminate() reaches it. With
    // --print-address=1 it writes its address to standard output, where the lines below read it.
    m_daemon.start(daemon, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s,
                            u"--address=unix:path="_s + m_directory.filePath(u"bus"_s)});
    QVERIFY(m_daemon.waitForStarted());
    // Waits for a complete line. Reading earlier could give an empty or partial address, and every
    // later connection depends on m_address.
    QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 10000);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
}

void NetworkManagerScanTest::cleanupTestCase()
{
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

bool NetworkManagerScanTest::request(const QString &interfaceName, const QDBusConnection &bus,
                                     std::chrono::milliseconds timeout)
{
    QFutureWatcher<bool> watcher;
    // The lambda captures by value, so the task stays valid even if it outlives this call after
    // the 15 s limit below.
    watcher.setFuture(QtConcurrent::run(
        [interfaceName, bus, timeout] { return requestNetworkManagerScan(interfaceName, timeout, bus); }));
    [&] { QTRY_VERIFY_WITH_TIMEOUT(watcher.isFinished(), 15000); }();
    // result() would block on an unfinished task, so a request that overran the limit reads as
    // false.
    return watcher.isFinished() && watcher.result();
}

void NetworkManagerScanTest::publish(QDBusConnection &service, FakeNetworkManager &manager,
                                     FakeWirelessDevice &device)
{
    QVERIFY(service.registerObject(managerPath, &manager, QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerObject(manager.devicePath, &device, QDBusConnection::ExportAllSlots));
    // The name is claimed last, so whoever finds the service also finds both objects in place.
    QVERIFY(service.registerService(serviceName));
}

void NetworkManagerScanTest::asksForAScan_data()
{
    QTest::addColumn<bool>("isNetworkManagerThere");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<std::optional<Refusal>>("refusal");
    QTest::addColumn<std::chrono::milliseconds>("answerDelay");
    QTest::addColumn<std::chrono::milliseconds>("timeout");
    QTest::addColumn<bool>("expectedAccepted");
    QTest::addColumn<int>("expectedScanRequests");

    const std::optional<Refusal> none;
    // The whole wait of an on-demand scan, as a column of milliseconds.
    const std::chrono::milliseconds wait = 10s;
    const std::optional<Refusal> permissionDenied(
        Refusal{u"org.freedesktop.NetworkManager.PermissionDenied"_s,
                u"org.freedesktop.NetworkManager.wifi.scan request failed: not authorized"_s});
    QTest::addRow("the device of wlan0 accepts") << true << u"wlan0"_s << none << 0ms << wait << true << 1;
    QTest::addRow("polkit does not allow the user") << true << u"wlan0"_s << permissionDenied << 0ms << wait << false << 1;
    QTest::addRow("the device is unavailable (radio off, no supplicant)")
        << true << u"wlan0"_s
        << std::optional(Refusal{u"org.freedesktop.NetworkManager.Device.NotAllowed"_s,
                                 u"Scanning not allowed while unavailable"_s})
        << 0ms << wait << false << 1;
    // polkit's first decision after it started took over 3 s in the rig; the wait is what counts.
    QTest::addRow("it accepts once polkit decided, after more than 3 s")
        << true << u"wlan0"_s << none << 3500ms << wait << true << 1;
    // The answer would come after 1500 ms but the client waits only 500 ms: not accepted, yet one
    // request arrived.
    QTest::addRow("no answer within the wait") << true << u"wlan0"_s << none << 1500ms << 500ms << false << 1;
    // The lookup of wlan9 already fails, so RequestScan is never called and the count stays 0.
    QTest::addRow("an interface it does not know") << true << u"wlan9"_s << none << 0ms << wait << false << 0;
    QTest::addRow("no NetworkManager on the bus") << false << u"wlan0"_s << none << 0ms << wait << false << 0;
}

void NetworkManagerScanTest::asksForAScan()
{
    QFETCH(bool, isNetworkManagerThere);
    QFETCH(QString, interfaceName);
    QFETCH(std::optional<Refusal>, refusal);
    QFETCH(std::chrono::milliseconds, answerDelay);
    QFETCH(std::chrono::milliseconds, timeout);
    QFETCH(bool, expectedAccepted);
    QFETCH(int, expectedScanRequests);

    // The row's tag keeps connection names unique. A failed check returns before the disconnects
    // at the end, and connectToBus() would hand an open connection of the same name to the next
    // row.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QDBusConnection service = QDBusConnection::connectToBus(m_address, u"service "_s + tag);
    QDBusConnection client = QDBusConnection::connectToBus(m_address, u"client "_s + tag);
    QVERIFY(service.isConnected() && client.isConnected());

    FakeNetworkManager manager(u"/org/freedesktop/NetworkManager/Devices/3"_s);
    FakeWirelessDevice device;
    device.refusal = refusal;
    device.answerDelay = answerDelay;
    if (isNetworkManagerThere)
        publish(service, manager, device);

    QCOMPARE(request(interfaceName, client, timeout), expectedAccepted);
    QCOMPARE(device.scanRequests, expectedScanRequests);
    // Skipped when no request is expected, because lastOptions is then still empty and the
    // comparison would prove nothing.
    if (expectedScanRequests > 0)
        QCOMPARE(device.lastOptions, QVariantMap());

    service.unregisterService(serviceName);
    QDBusConnection::disconnectFromBus(u"service "_s + tag);
    QDBusConnection::disconnectFromBus(u"client "_s + tag);
}

void NetworkManagerScanTest::findsTheDeviceAgainAfterARestart()
{
    // One client connection all along, as the running app keeps its system bus.
    QDBusConnection client = QDBusConnection::connectToBus(m_address, u"client restart"_s);
    // Declared outside the block so that its request count can still be read at the end.
    FakeWirelessDevice before;
    {
        QDBusConnection service = QDBusConnection::connectToBus(m_address, u"service before"_s);
        FakeNetworkManager manager(u"/org/freedesktop/NetworkManager/Devices/2"_s);
        publish(service, manager, before);
        QVERIFY(request(u"wlan0"_s, client));
        // This only drops Qt's named reference. The connection closes once service goes out of
        // scope at the end of the block, and the daemon then releases the name, as when
        // NetworkManager stops.
        QDBusConnection::disconnectFromBus(u"service before"_s);
    }
    // With nobody owning the name the request has to fail, whatever the client learned from the
    // first one.
    QVERIFY(!request(u"wlan0"_s, client));

    QDBusConnection service = QDBusConnection::connectToBus(m_address, u"service after"_s);
    // Device 5 instead of 2: a client that remembered the old path would miss the new device. The
    // counts of 1 and 1 below show that each request reached the device of its own time.
    FakeNetworkManager manager(u"/org/freedesktop/NetworkManager/Devices/5"_s);
    FakeWirelessDevice after;
    publish(service, manager, after);
    QVERIFY(request(u"wlan0"_s, client));
    QCOMPARE(before.scanRequests, 1);
    QCOMPARE(after.scanRequests, 1);

    QDBusConnection::disconnectFromBus(u"service after"_s);
    QDBusConnection::disconnectFromBus(u"client restart"_s);
}

QTEST_GUILESS_MAIN(NetworkManagerScanTest)
#include "tst_network_manager_scan.moc"
