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
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace {

const QString serviceName = u"org.freedesktop.NetworkManager"_s;
const QString devicePath = u"/org/freedesktop/NetworkManager/Devices/3"_s;

/** NetworkManager's root object: knows one device, wlan0. */
class FakeNetworkManager : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")

public Q_SLOTS:
    QDBusObjectPath GetDeviceByIpIface(const QString &interfaceName)
    {
        if (interfaceName != "wlan0"_L1)
            sendErrorReply(u"org.freedesktop.NetworkManager.UnknownDevice"_s, u"No device found"_s);
        return QDBusObjectPath(devicePath);
    }
};

/** The wireless side of wlan0's device: records scan requests, or declines them. */
class FakeWirelessDevice : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager.Device.Wireless")

public:
    bool declines = false;
    int scanRequests = 0;
    QVariantMap lastOptions;

public Q_SLOTS:
    void RequestScan(const QVariantMap &options)
    {
        ++scanRequests;
        lastOptions = options;
        if (declines)
            sendErrorReply(u"org.freedesktop.NetworkManager.Device.NotAllowed"_s,
                           u"Scanning not allowed immediately following previous scan"_s);
    }
};

} // namespace

class NetworkManagerScanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void asksForAScan_data();
    void asksForAScan();

private:
    /** Runs the blocking request on another thread while this one serves the stand-in. */
    bool request(const QString &interfaceName, const QDBusConnection &bus);

    QTemporaryDir m_directory;
    QProcess m_daemon;
    QString m_address;
};

void NetworkManagerScanTest::initTestCase()
{
    PELORIN_REQUIRE_TOOL(u"dbus-daemon"_s, u"dbus-daemon"_s);
    const QString daemon = QStandardPaths::findExecutable(u"dbus-daemon"_s);
    QVERIFY(m_directory.isValid());
    m_daemon.start(daemon, {u"--session"_s, u"--nofork"_s, u"--print-address=1"_s,
                            u"--address=unix:path="_s + m_directory.filePath(u"bus"_s)});
    QVERIFY(m_daemon.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 10000);
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
}

void NetworkManagerScanTest::cleanupTestCase()
{
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

bool NetworkManagerScanTest::request(const QString &interfaceName, const QDBusConnection &bus)
{
    QFutureWatcher<bool> watcher;
    watcher.setFuture(QtConcurrent::run([interfaceName, bus] { return requestNetworkManagerScan(interfaceName, bus); }));
    [&] { QTRY_VERIFY_WITH_TIMEOUT(watcher.isFinished(), 15000); }();
    return watcher.isFinished() && watcher.result();
}

void NetworkManagerScanTest::asksForAScan_data()
{
    QTest::addColumn<bool>("isNetworkManagerThere");
    QTest::addColumn<QString>("interfaceName");
    QTest::addColumn<bool>("declines");
    QTest::addColumn<bool>("expectedAccepted");
    QTest::addColumn<int>("expectedScanRequests");

    QTest::addRow("the device of wlan0 accepts") << true << u"wlan0"_s << false << true << 1;
    QTest::addRow("right after its own scan it declines") << true << u"wlan0"_s << true << false << 1;
    QTest::addRow("an interface it does not manage") << true << u"wlan9"_s << false << false << 0;
    QTest::addRow("no NetworkManager on the bus") << false << u"wlan0"_s << false << false << 0;
}

void NetworkManagerScanTest::asksForAScan()
{
    QFETCH(bool, isNetworkManagerThere);
    QFETCH(QString, interfaceName);
    QFETCH(bool, declines);
    QFETCH(bool, expectedAccepted);
    QFETCH(int, expectedScanRequests);

    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    QDBusConnection service = QDBusConnection::connectToBus(m_address, u"service "_s + tag);
    QDBusConnection client = QDBusConnection::connectToBus(m_address, u"client "_s + tag);
    QVERIFY(service.isConnected() && client.isConnected());

    FakeNetworkManager manager;
    FakeWirelessDevice device;
    device.declines = declines;
    if (isNetworkManagerThere) {
        QVERIFY(service.registerObject(u"/org/freedesktop/NetworkManager"_s, &manager, QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerObject(devicePath, &device, QDBusConnection::ExportAllSlots));
        QVERIFY(service.registerService(serviceName));
    }

    QCOMPARE(request(interfaceName, client), expectedAccepted);
    QCOMPARE(device.scanRequests, expectedScanRequests);
    if (expectedScanRequests > 0)
        QCOMPARE(device.lastOptions, QVariantMap());

    service.unregisterService(serviceName);
    QDBusConnection::disconnectFromBus(u"service "_s + tag);
    QDBusConnection::disconnectFromBus(u"client "_s + tag);
}

QTEST_GUILESS_MAIN(NetworkManagerScanTest)
#include "tst_network_manager_scan.moc"
