// SPDX-License-Identifier: MIT
// The exporter's HTTP side: its pages, a scrape that never waits for a sample, and what a client
// that floods, dribbles or sends too much can cost it.
#include "exporter/http_fetch.h"

#include "exporter_collector.h"
#include "guarded_tcp_server.h"
#include "metrics_http_server.h"

#include <QCoroTimer>

#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

const ListenAddress anyLoopbackPort{QHostAddress(QHostAddress::LocalHost), 0};

quint16 listenOnLoopback(MetricsHttpServer &server)
{
    const auto outcome = server.listen(anyLoopbackPort);
    const auto *address = std::get_if<ListenAddress>(&outcome);
    return address ? address->port : 0;
}

/** Serves one value on a loopback port and connects `client` to it; the port, or 0 when either failed. */
quint16 serveOneValueTo(MetricsHttpServer &server, QTcpSocket &client)
{
    const quint16 port = listenOnLoopback(server);
    if (port == 0)
        return 0;
    server.setMetrics("pelorin_test_value 1\n"_ba);
    client.connectToHost(QHostAddress::LocalHost, port);
    return client.waitForConnected(5000) ? port : 0;
}

WiFiSample sampleWithSignal(qint64 signalDBm)
{
    WiFiSample sample;
    sample.snapshot.capturedAt = QDateTime::currentDateTimeUtc();
    sample.snapshot.signalDBm = signalDBm;
    sample.data = WiFiSampleData{.hasAdapter = true, .isPoweredOn = true, .hasLink = true, .interfaceName = u"wlan0"_s};
    return sample;
}

/** Limits small enough that a test reaches them in moments. */
constexpr ConnectionLimits tightLimits{.maxConnections = 8, .maxRequestBytes = 1024, .idleTimeout = 400ms};

} // namespace

class MetricsHttpServerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void servesItsPages_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        // A null text means the body is empty: a page that is not there gives nothing away.
        QTest::addColumn<QByteArray>("bodyContains");
        const QByteArray close = " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
        QTest::addRow("metrics") << "GET /metrics" + close << 200 << "text/plain; version=0.0.4; charset=utf-8"_ba
                                 << "pelorin_test_value 42\n"_ba;
        QTest::addRow("landing page") << "GET /" + close << 200 << "text/html; charset=utf-8"_ba
                                      << "<a href=\"/metrics\">"_ba;
        QTest::addRow("anything else") << "GET /favicon.ico" + close << 404 << QByteArray() << QByteArray();
        QTest::addRow("metrics under a longer path") << "GET /metrics/x" + close << 404 << QByteArray() << QByteArray();
        QTest::addRow("a write") << "POST /metrics" + close << 404 << QByteArray() << QByteArray();
    }
    void servesItsPages()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, bodyContains);
        MetricsHttpServer server;
        const quint16 port = listenOnLoopback(server);
        QVERIFY(port != 0);
        server.setMetrics("# HELP pelorin_test_value A value.\n# TYPE pelorin_test_value gauge\npelorin_test_value 42\n"_ba);
        const HttpAnswer answer = fetchBlocking(port, request);
        QCOMPARE(answer.status, status);
        if (!contentType.isEmpty())
            QCOMPARE(answer.header("Content-Type"), contentType);
        if (bodyContains.isNull())
            QVERIFY2(answer.body.isEmpty(), answer.body.constData());
        else
            QVERIFY2(answer.body.contains(bodyContains), answer.body.constData());
    }

    void listeningOnAPortInUseFails()
    {
        MetricsHttpServer first;
        const quint16 port = listenOnLoopback(first);
        QVERIFY(port != 0);
        MetricsHttpServer second;
        const auto outcome = second.listen({QHostAddress(QHostAddress::LocalHost), port});
        const auto *failure = std::get_if<ListenFailure>(&outcome);
        QVERIFY(failure);
        QVERIFY2(failure->message.contains(u"in use"_s, Qt::CaseInsensitive), qPrintable(failure->message));
    }

    void scrapeDuringASlowSampleGetsThePreviousValuesAtOnce_data()
    {
        QTest::addColumn<bool>("blocksItsThread");
        // A radio read stuck in the kernel holds the sampling thread; a slow probe only keeps it waiting.
        QTest::addRow("the sample blocks the sampling thread") << true;
        QTest::addRow("the sample waits on the event loop") << false;
    }
    void scrapeDuringASlowSampleGetsThePreviousValuesAtOnce()
    {
        QFETCH(bool, blocksItsThread);
        struct State
        {
            std::atomic<int> calls = 0;
            std::atomic<bool> isSlowSampleRunning = false;
            std::atomic<bool> isScrapeAnswered = false;
        };
        auto state = std::make_shared<State>();
        // The slow sample lasts until the scrape has its answer, and at least this long: seven due times
        // of the collector's interval pass meanwhile.
        static constexpr auto interval = 200ms;
        static constexpr auto shortestSlowSample = 1500ms;
        const auto slowSample = [state, blocksItsThread]() -> QCoro::Task<WiFiSample> {
            if (++state->calls == 1)
                co_return sampleWithSignal(-50);
            state->isSlowSampleRunning = true;
            QElapsedTimer held;
            held.start();
            // Bounded, so that a scrape that waits for the sample fails the test instead of hanging it.
            const auto isHeld = [&] {
                return (!state->isScrapeAnswered || std::chrono::milliseconds(held.elapsed()) < shortestSlowSample)
                    && std::chrono::milliseconds(held.elapsed()) < 10s;
            };
            while (isHeld()) {
                if (blocksItsThread) {
                    QThread::msleep(5);
                } else {
                    QCoro::Task<> waiting = QCoro::sleepFor(5ms);
                    co_await waiting;
                }
            }
            state->isSlowSampleRunning = false;
            co_return sampleWithSignal(-60);
        };
        MetricsHttpServer server;
        const quint16 port = listenOnLoopback(server);
        QVERIFY(port != 0);
        ExporterCollector collector({.sample = slowSample}, interval, u"test"_s);
        connect(&collector, &ExporterCollector::readingsChanged, this,
                [&] { server.setMetrics(formatExporterMetrics(collector.readings(), {})); });
        collector.start();
        QTRY_COMPARE(collector.readings().samplesTaken, 1u);

        // The scrape starts once the slow sample runs, from a thread of its own: the test's thread may be the one held.
        // It tells whether the slow sample was still running when the answer came.
        std::future<std::pair<HttpAnswer, bool>> scrape = std::async(std::launch::async, [state, port] {
            QElapsedTimer waited;
            waited.start();
            while (!state->isSlowSampleRunning && waited.elapsed() < 5000)
                QThread::msleep(5);
            const HttpAnswer answer = fetchPath(port, "/metrics");
            const bool wasSampleRunning = state->isSlowSampleRunning;
            state->isScrapeAnswered = true;
            return std::pair(answer, wasSampleRunning);
        });
        QTRY_VERIFY_WITH_TIMEOUT(scrape.wait_for(0s) == std::future_status::ready, 15000);
        const auto [answer, wasSampleRunning] = scrape.get();
        QCOMPARE(answer.status, 200);
        QVERIFY2(answer.body.contains("\npelorin_wifi_signal_dbm -50\n"), answer.body.constData());
        // The sample ends only after the answer, so an answer that waited for it never comes in time.
        QVERIFY2(wasSampleRunning, "the scrape was answered only once the slow sample had ended");

        // The slow sample's values arrive when it ends; one sample at a time meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(collector.readings().samplesTaken, 2u, 5000);
        QVERIFY(state->calls <= 3);
        if (!blocksItsThread) {
            // Due times that passed while it ran were skipped and counted.
            QVERIFY2(collector.readings().samplesFailed >= 3, qPrintable(QString::number(collector.readings().samplesFailed)));
        }
        QTRY_VERIFY(fetchPath(port, "/metrics").body.contains("\npelorin_wifi_signal_dbm -60\n"));
    }

    void connectionFloodStaysWithinTheLimit()
    {
        // Long enough for all clients to connect and the scrape below to be answered before the first
        // silent one is closed, on a busy machine too; the test checks that none was closed before.
        ConnectionLimits limits = tightLimits;
        limits.idleTimeout = 3000ms;
        MetricsHttpServer server(limits);
        const quint16 port = listenOnLoopback(server);
        QVERIFY(port != 0);
        // 100 clients that connect and say nothing, all at once.
        constexpr int clientCount = 100;
        std::vector<std::unique_ptr<QTcpSocket>> clients;
        for (int i = 0; i < clientCount; ++i) {
            clients.push_back(std::make_unique<QTcpSocket>());
            clients.back()->connectToHost(QHostAddress::LocalHost, port);
        }
        const GuardedTcpServer *tcpServer = server.tcpServer();
        QTRY_COMPARE_WITH_TIMEOUT(tcpServer->refusedConnectionCount() + tcpServer->acceptedConnectionCount(), clientCount,
                                  10000);
        QCOMPARE(tcpServer->mostOpenConnectionCount(), limits.maxConnections);
        // The refused ones were told why.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(clients.begin(), clients.end(), [](const auto &client) {
                                     return client->peek(64).startsWith("HTTP/1.1 503");
                                 }),
                                 5000);
        // While the flood holds every place, a scrape is refused at once rather than left waiting for one:
        // the silent clients free no place until they are closed for idling.
        const int idleTimeoutMS = int(limits.idleTimeout.count());
        const HttpAnswer busy = fetchPath(port, "/metrics", idleTimeoutMS);
        QVERIFY2(tcpServer->idleClosedCount() == 0, "a place came free before the scrape was answered");
        QVERIFY2(busy.status == 503, busy.head.constData());
        QCOMPARE_LT(busy.elapsedMS, idleTimeoutMS);
        // The silent ones are closed once idle, and the exporter serves again.
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnectionCount(), 0, 3 * idleTimeoutMS);
        QTRY_COMPARE_WITH_TIMEOUT(fetchPath(port, "/metrics").status, 200, 3000);
        QVERIFY(tcpServer->idleClosedCount() >= limits.maxConnections);
    }

    void misbehavingClientIsClosed_data()
    {
        QTest::addColumn<QByteArray>("opening");
        QTest::addColumn<qint64>("endlessBytes");
        QTest::addColumn<int>("dribbleMS");
        QTest::addColumn<bool>("isOversized");
        QTest::addRow("request line that never ends") << QByteArray("GET /") << qint64(16 << 20) << 0 << true;
        QTest::addRow("header block that never ends")
            << QByteArray("GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: ") << qint64(16 << 20) << 0 << true;
        QTest::addRow("body larger than a request may be")
            << QByteArray("POST /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000000\r\n\r\n")
            << qint64(16 << 20) << 0 << true;
        QTest::addRow("binary garbage") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11)
                                        << qint64(16 << 20) << 0 << true;
        QTest::addRow("nothing at all") << QByteArray() << qint64(0) << 0 << false;
        // Slower than the idle time allows for the whole request: a place is never held for long.
        QTest::addRow("request dribbled a byte at a time") << QByteArray("G") << qint64(200) << 100 << false;
    }
    void misbehavingClientIsClosed()
    {
        QFETCH(QByteArray, opening);
        QFETCH(qint64, endlessBytes);
        QFETCH(int, dribbleMS);
        QFETCH(bool, isOversized);
        MetricsHttpServer server(tightLimits);
        QTcpSocket client;
        const quint16 port = serveOneValueTo(server, client);
        QVERIFY(port != 0);
        client.write(opening);
        qint64 sent = opening.size();
        QElapsedTimer clock;
        clock.start();
        // Feeds the rest while the server keeps the connection; 64 KiB at a time, or a byte per dribble.
        while (client.state() == QAbstractSocket::ConnectedState && sent < opening.size() + endlessBytes
               && clock.elapsed() < 8000) {
            if (dribbleMS > 0) {
                client.write("X");
                ++sent;
                QTest::qWait(dribbleMS);
            } else if (client.bytesToWrite() < (256 << 10)) {
                client.write(QByteArray(64 << 10, 'A'));
                sent += 64 << 10;
            } else {
                QTest::qWait(5);
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(client.state() == QAbstractSocket::UnconnectedState, 5000);
        // Closed long before the client could send it all: the server stopped taking bytes.
        if (endlessBytes > (1 << 20))
            QVERIFY2(sent - client.bytesToWrite() < opening.size() + endlessBytes,
                     qPrintable(QString::number(sent)));
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(server.tcpServer()->oversizedRequestCount() > 0, isOversized);
        QTRY_COMPARE_WITH_TIMEOUT(server.openConnectionCount(), 0, 3000);
        // And the exporter still serves.
        QCOMPARE(fetchPath(port, "/metrics").status, 200);
    }

    void connectionAskedToCloseIsClosedAfterItsAnswer_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addRow("as Prometheus' clients write it") << "Connection: close"_ba;
        QTest::addRow("without the space") << "connection:close"_ba;
        QTest::addRow("in capitals") << "CONNECTION: Close"_ba;
    }
    void connectionAskedToCloseIsClosedAfterItsAnswer()
    {
        QFETCH(QByteArray, header);
        // Idle time far beyond the wait below: only the request's own ask can close the connection in it.
        ConnectionLimits limits = tightLimits;
        limits.idleTimeout = 60s;
        MetricsHttpServer server(limits);
        QTcpSocket client;
        const quint16 port = serveOneValueTo(server, client);
        QVERIFY(port != 0);
        client.write("GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\n" + header + "\r\n\r\n");
        // Closed by the server once answered; its place is free.
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), QAbstractSocket::UnconnectedState, 10000);
        QVERIFY(client.readAll().endsWith("pelorin_test_value 1\n"));
        QCOMPARE(server.tcpServer()->idleClosedCount(), 0);
        QTRY_COMPARE(server.openConnectionCount(), 0);
    }

    void answeredConnectionStaysOpenUntilIdle()
    {
        ConnectionLimits limits = tightLimits;
        limits.idleTimeout = 1200ms;
        MetricsHttpServer server(limits);
        QTcpSocket client;
        const quint16 port = serveOneValueTo(server, client);
        QVERIFY(port != 0);
        // Scrapes a quarter of the idle time after each answer, until they have kept the connection for
        // one and a half idle times: the answers restart the clock, so Prometheus can keep its connection.
        const auto pause = limits.idleTimeout / 4;
        const auto keptFor = limits.idleTimeout * 3 / 2;
        QElapsedTimer sinceFirstAnswer;
        while (!sinceFirstAnswer.isValid() || std::chrono::milliseconds(sinceFirstAnswer.elapsed()) < keptFor) {
            client.write("GET /metrics HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            QTRY_VERIFY_WITH_TIMEOUT(client.bytesAvailable() > 0 && client.peek(1 << 16).endsWith("pelorin_test_value 1\n"),
                                     3000);
            QVERIFY(client.readAll().startsWith("HTTP/1.1 200"));
            if (!sinceFirstAnswer.isValid())
                sinceFirstAnswer.start();
            QTest::qWait(int(pause.count()));
            QCOMPARE(client.state(), QAbstractSocket::ConnectedState);
        }
        QCOMPARE(server.tcpServer()->idleClosedCount(), 0);
        // Then, left alone, it is closed for idling.
        QTRY_COMPARE_WITH_TIMEOUT(client.state(), QAbstractSocket::UnconnectedState, 3 * int(limits.idleTimeout.count()));
        QCOMPARE(server.tcpServer()->idleClosedCount(), 1);
    }
};

QTEST_GUILESS_MAIN(MetricsHttpServerTest)
#include "tst_metrics_http_server.moc"
