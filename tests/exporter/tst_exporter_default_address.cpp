// SPDX-License-Identifier: MIT
// `pelorin exporter` without --listen, run as the built executable in a network namespace of this
// test's own, which has an address besides loopback: it answers on 127.0.0.1 and on no other address.
// The namespace also keeps the default port free of whatever else runs on this machine.
#include "exporter/http_fetch.h"
#include "listen_address.h"
#include "silent_network_namespace.h"

#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

/** How a connection to `address`:`port` ends: "answered", "refused", or the error it met instead. */
QString connectionTo(const QHostAddress &address, quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(address, port);
    if (socket.waitForConnected(3000))
        return u"answered"_s;
    return socket.error() == QAbstractSocket::ConnectionRefusedError ? u"refused"_s : socket.errorString();
}

} // namespace

class ExporterDefaultAddressTest : public QObject
{
    Q_OBJECT

private:
    std::optional<SilentNetworkNamespace> m_namespace;
    QTemporaryDir m_configuration;

private Q_SLOTS:
    // Entered before anything connects; the exporter started later lives there too.
    void initTestCase() { m_namespace.emplace(u"exporter"_s); }
    void cleanupTestCase() { m_namespace.reset(); }

    void answersOnLoopbackOnly()
    {
        PELORIN_REQUIRE_NAMESPACE(*m_namespace);
        QVERIFY(m_configuration.isValid());
        QList<QHostAddress> otherAddresses;
        for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
            if (address != QHostAddress(QHostAddress::LocalHost))
                otherAddresses.append(address);
        }
        QVERIFY2(otherAddresses.contains(QHostAddress(u"10.98.0.2"_s)), "the namespace lacks its second address");

        QProcess exporter;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, m_configuration.path());
        exporter.setProcessEnvironment(environment);
        exporter.start(QStringLiteral(PELORIN_EXECUTABLE),
                       {u"exporter"_s, u"--demo"_s, u"--store"_s, m_configuration.filePath(u"store.conf"_s)});
        QVERIFY(exporter.waitForStarted());
        const QByteArray serving = "serving http://127.0.0.1:" + QByteArray::number(defaultExporterPort) + "/metrics";
        QByteArray log;
        QTRY_VERIFY_WITH_TIMEOUT((log += exporter.readAllStandardError()).contains(serving), 20000);

        QTRY_VERIFY_WITH_TIMEOUT(fetchPath(defaultExporterPort, "/metrics").body.contains("\npelorin_wifi_link_up 1\n"),
                                 10000);
        // Every other address refuses; an IPv6 address may first need a moment to become usable.
        for (const QHostAddress &address : std::as_const(otherAddresses)) {
            QTRY_COMPARE_WITH_TIMEOUT(connectionTo(address, defaultExporterPort), u"refused"_s, 10000);
            qInfo("%s:%u refused the connection", qPrintable(address.toString()), unsigned(defaultExporterPort));
        }

        ::kill(pid_t(exporter.processId()), SIGTERM);
        QVERIFY(exporter.waitForFinished(10000));
        QCOMPARE(exporter.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(ExporterDefaultAddressTest)
#include "tst_exporter_default_address.moc"
