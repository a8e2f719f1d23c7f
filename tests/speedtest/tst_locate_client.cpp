// SPDX-License-Identifier: MIT
// The M-Lab Locate client: what a response means, what is sent, and how a run fails without a server.
#include "fake_locate_server.h"
#include "fixture_tls.h"
#include "locate_client.h"
#include "speed_test_run.h"
#include "string_table.h"

#include <QCoroTask>

#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// These two must match the addresses in secureURLs, because readsServerRecords() expects them back
// unchanged.
const QString downloadURL = u"wss://ndt.example.net/ndt/v7/download?access_token=a"_s;
const QString uploadURL = u"wss://ndt.example.net/ndt/v7/upload?access_token=a"_s;

// Location and urls are inserted as raw JSON, so callers pass a whole object or null, while the
// machine name is put in quotes without escaping. By default the location is null, which is read
// as no location.
QByteArray serverJson(const QByteArray &machine, const QByteArray &urls, const QByteArray &location = "null")
{
    return R"({"machine":")" + machine + R"(","location":)" + location + R"(,"urls":)" + urls + "}";
}

// An empty list gives {"results":[]}, a valid answer that names no server.
QByteArray answer(const QList<QByteArray> &servers)
{
    return R"({"results":[)" + servers.join(',') + "]}";
}

const QByteArray secureURLs = R"({"wss:///ndt/v7/download":"wss://ndt.example.net/ndt/v7/download?access_token=a",)"
                              R"("wss:///ndt/v7/upload":"wss://ndt.example.net/ndt/v7/upload?access_token=a"})";

// Points the client at the fake server and adds the fixture certificate authority, without which
// the TLS handshake would fail. The short time-out bounds the wait for a server that does not
// answer.
SpeedTestSettings settingsFor(const QUrl &host)
{
    SpeedTestSettings settings;
    settings.locateHost = host;
    settings.additionalCACertificates = {FixtureTLS::caCertificate()};
    settings.locateTimeout = 500ms;
    return settings;
}

QString failureOf(const LocateResult &result)
{
    const auto *error = std::get_if<SpeedTestError>(&result);
    // A success becomes a marker text, so a failed comparison prints something readable.
    return error ? error->message : u"<no failure>"_s;
}

} // namespace

class LocateClientTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsResponses_data();
    void readsResponses();
    void readsServerRecords();
    void sendsOneUncachedIdentifiedRequest();
    void transportFailuresKeepQtsDescription_data();
    void transportFailuresKeepQtsDescription();
    void runWithoutServerFailsWithLocatesReason_data();
    void runWithoutServerFailsWithLocatesReason();

private:
    // One manager serves consecutive requests, which gives the check for uncached fetches its
    // meaning: a cached response would be found here.
    QNetworkAccessManager m_network;
};

void LocateClientTest::readsResponses_data()
{
    QTest::addColumn<std::optional<int>>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("serverCount");

    const QString corrupted = Strings::text(Strings::speedTestDecodingCorrupted);
    const QString missing = Strings::text(Strings::speedTestDecodingMissingValue);
    const QString notFound = Strings::text(Strings::speedTestServerNotFound);
    // A null string marks the rows that should succeed.
    const QString none;

    QTest::addRow("two servers in order") << std::optional(200) << answer({serverJson("a", secureURLs), serverJson("b", secureURLs)})
                                          << none << 2;
    // A missing status is not taken for an error; the body alone decides.
    QTest::addRow("no status (not HTTP) reads as an answer") << std::optional<int>() << answer({serverJson("a", secureURLs)})
                                                             << none << 1;
    QTest::addRow("empty results") << std::optional(200) << answer({}) << none << 0;
    QTest::addRow("empty 2xx body: no capacity") << std::optional(204) << QByteArray() << notFound << 0;
    // A title from the service is used as the message; without one, the message is built from the
    // status code.
    QTest::addRow("error body with title") << std::optional(429) << QByteArray(R"({"error":{"title":"Too many","status":429}})")
                                           << u"Too many"_s << 0;
    QTest::addRow("error body with empty title") << std::optional(503) << QByteArray(R"({"error":{"title":""}})") << u""_s << 0;
    QTest::addRow("error body without title") << std::optional(503) << QByteArray(R"({"error":{"status":503}})")
                                              << u"M-Lab server returned an error (HTTP 503)."_s << 0;
    QTest::addRow("500 with a non-JSON body") << std::optional(500) << QByteArray("<html>oops</html>")
                                              << u"M-Lab server returned an error (HTTP 500)."_s << 0;
    QTest::addRow("JSON without error is no error body") << std::optional(404) << QByteArray(R"({"title":"x"})")
                                                         << u"M-Lab server returned an error (HTTP 404)."_s << 0;
    QTest::addRow("bad JSON") << std::optional(200) << QByteArray("{nope") << corrupted << 0;
    // A key the answer cannot do without makes it corrupted, unlike a server entry that lacks only
    // an address, which is reported as a missing value.
    QTest::addRow("missing results") << std::optional(200) << QByteArray(R"({"servers":[]})") << corrupted << 0;
    QTest::addRow("server without machine") << std::optional(200) << QByteArray(R"({"results":[{"urls":{}}]})") << corrupted << 0;
    // Server a is complete, but it is not kept: one entry without wss addresses turns the whole
    // answer into a failure.
    QTest::addRow("plain ws keys only fail the whole answer")
        << std::optional(200)
        << answer({serverJson("a", secureURLs),
                   serverJson("b", R"({"ws:///ndt/v7/download":"ws://x/d","ws:///ndt/v7/upload":"ws://x/u"})")})
        << missing << 0;
    QTest::addRow("no upload address") << std::optional(200)
                                       << answer({serverJson("a", R"({"wss:///ndt/v7/download":"wss://x/d"})")}) << missing << 0;
    QTest::addRow("empty urls") << std::optional(200) << answer({serverJson("a", "{}")}) << missing << 0;
    // Here the key exists with the wrong type, so the failure is corrupted data and not a missing
    // value.
    QTest::addRow("address that is not a string") << std::optional(200)
                                                  << answer({serverJson("a", R"({"wss:///ndt/v7/download":5,"wss:///ndt/v7/upload":"u"})")})
                                                  << corrupted << 0;
}

void LocateClientTest::readsResponses()
{
    QFETCH(std::optional<int>, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, failure);
    QFETCH(int, serverCount);

    // Only a status and a body go in, so these rows need neither a server nor an event loop.
    const LocateResult result = interpretLocateResponse(status, body);
    // Tests for null and not for empty, because a row may expect a failure whose message is itself
    // empty, and that must not count as success.
    if (failure.isNull()) {
        QVERIFY2(std::holds_alternative<QList<MLabServer>>(result), qPrintable(failureOf(result)));
        QCOMPARE(std::get<QList<MLabServer>>(result).size(), serverCount);
    } else {
        QCOMPARE(failureOf(result), failure);
    }
}

void LocateClientTest::readsServerRecords()
{
    // Offers each address as ws and wss, plus one of another test, so the right result depends on
    // picking exactly the two wss keys for ndt/v7.
    const QByteArray mixed = R"({"ws:///ndt/v7/download":"ws://plain/d","wss:///ndt/v7/download":"wss://secure/d",)"
                             R"("ws:///ndt/v7/upload":"ws://plain/u","wss:///ndt/v7/upload":"wss://secure/u",)"
                             R"("wss:///throughput/v1/download":"wss://other"})";
    const LocateResult result = interpretLocateResponse(
        200, answer({serverJson("mlab1-abc0", mixed, R"({"city":"Paris","country":"FR","extra":1})"),
                     serverJson("mlab2-abc0", secureURLs)}));
    // The unknown "extra" member is ignored, and the second server has no location because its
    // JSON says null. The list keeps the order of the answer.
    const QList<MLabServer> expected{
        {.machine = u"mlab1-abc0"_s,
         .location = MLabLocation{.country = u"FR"_s, .city = u"Paris"_s},
         .urls = {u"wss://secure/d"_s, u"wss://secure/u"_s}},
        {.machine = u"mlab2-abc0"_s, .urls = {downloadURL, uploadURL}},
    };
    QCOMPARE(std::get<QList<MLabServer>>(result), expected);
}

void LocateClientTest::sendsOneUncachedIdentifiedRequest()
{
    FakeLocateServer locate;
    locate.setAnswer({.body = answer({serverJson("mlab1-abc0", secureURLs)})});
    const LocateResult result = QCoro::waitFor(fetchLocateResults(&m_network, settingsFor(locate.hostURL())));
    QVERIFY2(std::holds_alternative<QList<MLabServer>>(result), qPrintable(failureOf(result)));

    QCOMPARE(locate.requests().size(), 1);
    const LocateRequestRecord &request = locate.requests().first();
    QCOMPARE(request.method, "GET");
    QCOMPARE(request.target, "/v2/nearest/ndt/ndt7?client_name=pelorin");
    // PELORIN_VERSION is a string literal, joined to the prefix by the compiler, so the test
    // follows the version being built.
    QCOMPARE(request.headers.value("user-agent"), "pelorin/" PELORIN_VERSION);
    // Either header would mean the client is revalidating a stored response.
    QVERIFY(!request.headers.contains("if-modified-since"));
    QVERIFY(!request.headers.contains("if-none-match"));

    // A second request asks the service again instead of answering from a cache.
    (void)QCoro::waitFor(fetchLocateResults(&m_network, settingsFor(locate.hostURL())));
    QCOMPARE(locate.requests().size(), 2);
}

void LocateClientTest::transportFailuresKeepQtsDescription_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("description");
    // Tells how far each failure gets: the first two end before a request can be sent, while the
    // silent server receives one and leaves it open.
    QTest::addColumn<int>("requestsServed");
    QTest::addRow("untrusted certificate") << u"untrusted"_s << u"SSL handshake failed"_s << 0;
    QTest::addRow("connection refused") << u"refused"_s << u"Connection refused"_s << 0;
    // When the time runs out the request is aborted, and Qt describes that as a cancelled
    // operation.
    QTest::addRow("no answer within the time-out") << u"silent"_s << u"Operation canceled"_s << 1;
}

void LocateClientTest::transportFailuresKeepQtsDescription()
{
    QFETCH(QString, kind);
    QFETCH(QString, description);
    QFETCH(int, requestsServed);
    // Only the untrusted row passes false; the others get a server whose certificate the fixture
    // authority covers.
    FakeLocateServer locate(kind != "untrusted"_L1);
    locate.setAnswer({.body = answer({}), .isSilent = kind == "silent"_L1});
    QUrl host = locate.hostURL();
    if (kind == "refused"_L1) {
        // Listening makes the system pick a free port. The server is destroyed at the end of this
        // block, so a connection to that port is then refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        host.setPort(closed.serverPort());
    }
    const LocateResult result = QCoro::waitFor(fetchLocateResults(&m_network, settingsFor(host)));
    QVERIFY2(std::holds_alternative<SpeedTestError>(result), "the fetch succeeded");
    const QString failure = std::get<SpeedTestError>(result).message;
    // Only part of the text is compared, and without regard to case, since Qt may add details
    // around it.
    QVERIFY2(failure.contains(description, Qt::CaseInsensitive), qPrintable(failure));
    // No response arrived, so the message must not mention an HTTP status or claim that no server
    // was available.
    QVERIFY2(!failure.contains("HTTP"_L1) && failure != Strings::text(Strings::speedTestServerNotFound), qPrintable(failure));
    // An untrusted server is never sent the request.
    QCOMPARE(locate.requests().size(), requestsServed);
}

void LocateClientTest::runWithoutServerFailsWithLocatesReason_data()
{
    QTest::addColumn<LocateAnswer>("locateAnswer");
    QTest::addColumn<QString>("failure");

    // interpretLocateResponse() accepts an empty list as a success with 0 servers; it is the run
    // that turns it into a failure.
    QTest::addRow("empty list") << LocateAnswer{.body = answer({})} << Strings::text(Strings::speedTestServerNotFound);
    QTest::addRow("empty body") << LocateAnswer{.body = {}} << Strings::text(Strings::speedTestServerNotFound);
    QTest::addRow("error title") << LocateAnswer{.status = 503, .body = R"({"error":{"title":"Busy"}})"} << u"Busy"_s;
    QTest::addRow("status only") << LocateAnswer{.status = 502, .body = "bad gateway"}
                                 << u"M-Lab server returned an error (HTTP 502)."_s;
    // This is valid JSON, but an array where an object is expected.
    QTest::addRow("not an answer") << LocateAnswer{.body = "[]"} << Strings::text(Strings::speedTestDecodingCorrupted);
    QTest::addRow("no secure upload address")
        << LocateAnswer{.body = answer({serverJson("a", R"({"wss:///ndt/v7/download":"wss://x/d"})")})}
        << Strings::text(Strings::speedTestDecodingMissingValue);
}

void LocateClientTest::runWithoutServerFailsWithLocatesReason()
{
    QFETCH(LocateAnswer, locateAnswer);
    QFETCH(QString, failure);

    FakeLocateServer locate;
    locate.setAnswer(locateAnswer);
    QList<SpeedTestProgress> progress;
    // The callback collects the progress reports, so the test can compare the full sequence once
    // the run has ended.
    const SpeedTestStatus status = QCoro::waitFor(runSpeedTest(
        &m_network, settingsFor(locate.hostURL()), std::nullopt,
        [&](const SpeedTestProgress &report) { progress.append(report); }));
    QCOMPARE(status, SpeedTestStatus::failed(failure));
    // Exactly one report with default values is expected: a run that fails at this stage has no
    // measurements to show.
    QCOMPARE(progress, QList<SpeedTestProgress>{SpeedTestProgress{}});
}

QTEST_GUILESS_MAIN(LocateClientTest)
#include "tst_locate_client.moc"
