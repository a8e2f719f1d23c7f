// SPDX-License-Identifier: MIT
// The TCP latency probe against local peers: accepting, refusing, silent, unusable addresses.
#include "latency_probe.h"
#include "required_tools.h"

#include <QCoroTask>

#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

/** An address in the test's own network namespace that swallows every packet. */
const QString silentAddress = u"10.98.0.1"_s;

bool runIp(const QStringList &arguments)
{
    QProcess ip;
    ip.start(u"ip"_s, arguments);
    return ip.waitForFinished(5000) && ip.exitStatus() == QProcess::NormalExit && ip.exitCode() == 0;
}

/** A port on 127.0.0.1 where nothing listens: connecting is refused at once. */
quint16 closedPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

/**
 * A listener on 127.0.0.1 whose accept queue is full: the kernel drops every
 * further connection attempt without an answer.
 */
class SilentListener
{
public:
    SilentListener()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length);
        ::listen(m_listener, 0);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        for (int i = 0; i < 4; ++i) { // fills the queue; the attempts beyond it stay pending
            const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(client, reinterpret_cast<sockaddr *>(&address), length);
            m_clients.push_back(client);
        }
        QTest::qWait(100);
    }
    ~SilentListener()
    {
        for (int client : m_clients)
            ::close(client);
        ::close(m_listener);
    }
    [[nodiscard]] quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    quint16 m_port = 0;
    std::vector<int> m_clients;
};

QCoro::Task<> measureInto(QString address, std::optional<double> *latency, bool *isDone)
{
    QCoro::Task<std::optional<double>> probing = measureRouterLatency(address);
    *latency = co_await probing;
    *isDone = true;
}

} // namespace

class TestLatencyProbe : public QObject
{
    Q_OBJECT

private:
    QString m_namespace;
    /** Why this machine cannot give the test a namespace (no rights): a skip. */
    QString m_whyNoNamespace;
    /** Why the namespace could not be set up although it was created: a failure. */
    QString m_setUpFailure;

private Q_SLOTS:
    void initTestCase()
    {
        // A network namespace of our own, entered before the thread pool starts so that its
        // threads live there too: loopback, plus a link whose far end never answers.
        if (const QString missing = missingTool(u"ip"_s, u"iproute2"_s); !missing.isEmpty()) {
            // scripts/test installs iproute2: only a developer's machine may lack it.
            (isContinuousIntegration() ? m_setUpFailure : m_whyNoNamespace) = missing;
            return;
        }
        m_namespace = u"pelorin-probe-%1"_s.arg(QCoreApplication::applicationPid());
        if (!runIp({u"netns"_s, u"add"_s, m_namespace})) {
            m_whyNoNamespace = u"cannot create a network namespace here (ip netns add needs root)"_s;
            m_namespace.clear();
            return;
        }
        const bool isReady = runIp({u"-n"_s, m_namespace, u"link"_s, u"set"_s, u"lo"_s, u"up"_s})
            && runIp({u"-n"_s, m_namespace, u"link"_s, u"add"_s, u"probe0"_s, u"type"_s, u"veth"_s, u"peer"_s,
                      u"name"_s, u"probe1"_s})
            && runIp({u"-n"_s, m_namespace, u"addr"_s, u"add"_s, u"10.98.0.2/24"_s, u"dev"_s, u"probe0"_s})
            && runIp({u"-n"_s, m_namespace, u"link"_s, u"set"_s, u"probe0"_s, u"up"_s})
            && runIp({u"-n"_s, m_namespace, u"link"_s, u"set"_s, u"probe1"_s, u"up"_s})
            // A fixed neighbour entry: the packets go out and nobody is there to answer.
            && runIp({u"-n"_s, m_namespace, u"neigh"_s, u"add"_s, silentAddress, u"lladdr"_s, u"02:00:00:00:00:01"_s,
                      u"dev"_s, u"probe0"_s, u"nud"_s, u"permanent"_s});
        const int descriptor = ::open(qPrintable(u"/run/netns/"_s + m_namespace), O_RDONLY | O_CLOEXEC);
        if (!isReady || descriptor < 0 || ::setns(descriptor, CLONE_NEWNET) != 0) {
            m_setUpFailure = u"the network namespace was created, but setting it up failed"_s;
            if (descriptor >= 0)
                ::close(descriptor);
            return;
        }
        ::close(descriptor);
    }

    void cleanupTestCase()
    {
        if (!m_namespace.isEmpty())
            runIp({u"netns"_s, u"del"_s, m_namespace});
    }

    void answeringPortsAreTimed_data()
    {
        QTest::addColumn<bool>("isListening");
        QTest::addRow("accepted") << true;
        QTest::addRow("refused") << false;
    }
    void answeringPortsAreTimed()
    {
        QFETCH(bool, isListening);
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const quint16 port = isListening ? server.serverPort() : closedPort();
        const auto latency = probeTCPConnect(u"127.0.0.1"_s, port, 1.0);
        QVERIFY(latency.has_value());
        QVERIFY2(*latency > 0 && *latency < 500, qPrintable(QString::number(*latency)));
    }

    void unusableAddressesFailAtOnce_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addRow("IPv6") << u"fe80::1"_s;
        QTest::addRow("host name") << u"router.lan"_s;
        QTest::addRow("short dotted form") << u"127.1"_s;
        QTest::addRow("empty") << QString();
    }
    void unusableAddressesFailAtOnce()
    {
        QFETCH(QString, address);
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(QCoro::waitFor(measureRouterLatency(address)), std::optional<double>());
        QVERIFY2(timer.elapsed() < 200, qPrintable(QString::number(timer.elapsed())));
    }

    void refusedPortEndsTheMeasurement()
    {
        QTcpServer later;
        QVERIFY(later.listen(QHostAddress::LocalHost));
        const auto latency = QCoro::waitFor(measureRouterLatency(u"127.0.0.1"_s, {closedPort(), later.serverPort()}));
        QVERIFY(latency.has_value());
        QVERIFY2(!later.waitForNewConnection(100), "the next port was tried after a refusal");
    }

    void silentPortCostsItsTimeOutButNotTheReading()
    {
        const SilentListener silent;
        QTcpServer answering;
        QVERIFY(answering.listen(QHostAddress::LocalHost));
        QElapsedTimer timer;
        timer.start();
        const auto latency = QCoro::waitFor(measureRouterLatency(u"127.0.0.1"_s, {silent.port(), answering.serverPort()}));
        const qint64 elapsedMS = timer.elapsed();
        QVERIFY(latency.has_value());
        QVERIFY2(elapsedMS >= 950 && elapsedMS < 2000, qPrintable(QString::number(elapsedMS)));
        QVERIFY2(*latency < 500, qPrintable(QString::number(*latency)));
    }

    void silentRouterGivesNothingAfterThreeTimeOuts()
    {
        if (!m_whyNoNamespace.isEmpty())
            QSKIP(qPrintable(m_whyNoNamespace));
        QVERIFY2(m_setUpFailure.isEmpty(), qPrintable(m_setUpFailure));
        QElapsedTimer timer;
        timer.start();
        bool isDone = false;
        std::optional<double> latency{0.0};
        // The main thread keeps running its event loop while the probe waits on the pool.
        const QCoro::Task<> measuring = measureInto(silentAddress, &latency, &isDone);
        int turnsOfTheLoop = 0;
        while (!isDone) {
            QTest::qWait(50);
            ++turnsOfTheLoop;
        }
        QCOMPARE(latency, std::optional<double>());
        QVERIFY2(timer.elapsed() >= 2900 && timer.elapsed() < 4500, qPrintable(QString::number(timer.elapsed())));
        QVERIFY2(turnsOfTheLoop > 20, "the main thread was blocked while the probe waited");
    }
};

QTEST_GUILESS_MAIN(TestLatencyProbe)
#include "tst_latency_probe.moc"
