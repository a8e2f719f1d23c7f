// SPDX-License-Identifier: MIT
// The TCP latency probe against local peers: accepting, refusing, silent, unusable addresses.
#include "latency_probe.h"
#include "silent_network_namespace.h"

#include <QCoroTask>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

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

/** One probe's time-out: what an address that is tried, rather than refused at once, may cost. */
constexpr qint64 probeTimeoutMS = qint64(latencyProbeTimeoutSeconds * 1000);

QCoro::Task<> measureInto(QString address, std::optional<double> *latency, bool *isDone)
{
    QCoro::Task<std::optional<double>> probing = measureRouterLatency(address);
    *latency = co_await probing;
    *isDone = true;
}

} // namespace

class LatencyProbeTest : public QObject
{
    Q_OBJECT

private:
    // Entered before the thread pool starts, so that its threads live there too.
    std::optional<SilentNetworkNamespace> m_namespace;

private Q_SLOTS:
    void initTestCase() { m_namespace.emplace(u"probe"_s); }
    void cleanupTestCase() { m_namespace.reset(); }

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
        // Before a single probe could have timed out: nothing was tried.
        QVERIFY2(timer.elapsed() < probeTimeoutMS, qPrintable(QString::number(timer.elapsed())));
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
        // One time-out, not two.
        QVERIFY2(elapsedMS >= probeTimeoutMS * 95 / 100 && elapsedMS < 2 * probeTimeoutMS,
                 qPrintable(QString::number(elapsedMS)));
        QVERIFY2(*latency < 500, qPrintable(QString::number(*latency)));
    }

    void silentRouterGivesNothingAfterThreeTimeOuts()
    {
        PELORIN_REQUIRE_NAMESPACE(*m_namespace);
        QElapsedTimer timer;
        timer.start();
        bool isDone = false;
        std::optional<double> latency{0.0};
        // The main thread keeps running its event loop while the probe waits on the pool.
        const QCoro::Task<> measuring = measureInto(SilentNetworkNamespace::silentAddress, &latency, &isDone);
        int turnsOfTheLoop = 0;
        qint64 longestTurnMS = 0;
        QElapsedTimer turn;
        turn.start();
        while (!isDone) {
            QTest::qWait(50);
            ++turnsOfTheLoop;
            longestTurnMS = std::max(longestTurnMS, turn.restart());
        }
        QCOMPARE(latency, std::optional<double>());
        // A time-out for each of the three ports, and no fourth.
        const qint64 portCount = latencyProbePorts.size();
        const qint64 elapsedMS = timer.elapsed();
        QVERIFY2(elapsedMS >= portCount * probeTimeoutMS * 95 / 100 && elapsedMS < (portCount + 1) * probeTimeoutMS,
                 qPrintable(QString::number(elapsedMS)));
        // A probe on the main thread would hold a turn for a whole time-out.
        QVERIFY2(turnsOfTheLoop > 0 && longestTurnMS < probeTimeoutMS,
                 qPrintable(u"the main thread was blocked while the probe waited: %1 turns, the longest %2 ms"_s
                                .arg(turnsOfTheLoop)
                                .arg(longestTurnMS)));
    }
};

QTEST_GUILESS_MAIN(LatencyProbeTest)
#include "tst_latency_probe.moc"
