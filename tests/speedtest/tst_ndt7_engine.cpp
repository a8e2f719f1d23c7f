// SPDX-License-Identifier: MIT
// The ndt7 engine against a loopback server that misbehaves in every way a real one might.
#include "fixture_tls.h"
#include "ndt7_fixture_server.h"
#include "speed_test_run.h"
#include "string_table.h"

#include <QCoroTask>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Phase = SpeedTestProgress::Phase;

namespace {

/** Every bound of a real run, scaled down about twentyfold. */
SpeedTestSettings fastSettings()
{
    SpeedTestSettings settings;
    settings.additionalCACertificates = {FixtureTLS::caCertificate()};
    settings.timing = Ndt7Timing{
        .handshakeTimeout = 2000ms,
        .downloadSilence = 800ms,
        .downloadLimit = 1500ms,
        .uploadDuration = 400ms,
        .readerSilence = 300ms,
        .readerGrace = 300ms,
        .progressInterval = 100ms,
    };
    return settings;
}

Ndt7ServerOptions fastServer(Ndt7Misbehaviour misbehaviour, bool sendsAppInfo)
{
    return Ndt7ServerOptions{
        .testDuration = 600ms,
        .measurementInterval = 50ms,
        .stallAfter = 150ms,
        .sendsAppInfo = sendsAppInfo,
        .misbehaviour = misbehaviour,
    };
}

MLabServer serverAt(const QString &downloadURL, const QString &uploadURL)
{
    return MLabServer{
        .machine = u"mlab1-lo0.fixture"_s,
        .location = MLabLocation{.country = u"LO"_s, .city = u"Loopback"_s},
        .urls = MLabURLs{downloadURL, uploadURL},
    };
}

struct RunRecord
{
    SpeedTestStatus status;
    QList<SpeedTestProgress> progress;
    double seconds = 0;

    [[nodiscard]] qsizetype reportsWithSpeed(Phase phase) const
    {
        return std::count_if(progress.cbegin(), progress.cend(), [phase](const SpeedTestProgress &report) {
            return report.phase == phase && (phase == Phase::Download ? report.downloadMbps : report.uploadMbps);
        });
    }
};

RunRecord runAgainst(const MLabServer &server, SpeedTestSettings settings = fastSettings())
{
    QNetworkAccessManager network;
    RunRecord record;
    QElapsedTimer clock;
    clock.start();
    record.status = QCoro::waitFor(runSpeedTest(&network, settings, server, [&](const SpeedTestProgress &progress) {
        record.progress.append(progress);
    }));
    record.seconds = double(clock.elapsed()) / 1000;
    return record;
}

enum class Speed { Zero, Positive };

} // namespace

class TestNdt7Engine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsAgainstServersOfEveryKind_data();
    void runsAgainstServersOfEveryKind();
    void invalidAddressFailsBeforeConnecting_data();
    void invalidAddressFailsBeforeConnecting();
    void untrustedCertificateFailsTheRun();
    void silenceBeforeADroppedConnectionIsNotMeasured();
    void progressFollowsThePhasesInOrder();
};

void TestNdt7Engine::runsAgainstServersOfEveryKind_data()
{
    QTest::addColumn<Ndt7Misbehaviour>("misbehaviour");
    QTest::addColumn<bool>("sendsAppInfo");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<Speed>("download");
    QTest::addColumn<bool>("reportsDownload");
    QTest::addColumn<bool>("reportsUpload");
    QTest::addColumn<double>("maxSeconds");

    const QString completed;
    const QString uploadFailed = Strings::text(Strings::speedTestUploadFailed);
    using M = Ndt7Misbehaviour;
    QTest::addRow("normal run with AppInfo") << M::None << true << completed << Speed::Positive << true << true << 3.0;
    QTest::addRow("TCPInfo only, as M-Lab's production servers send")
        << M::None << false << completed << Speed::Positive << true << true << 3.0;
    QTest::addRow("binary only: no measurements, no reports")
        << M::NoMeasurements << true << completed << Speed::Positive << false << false << 3.0;
    QTest::addRow("AppInfo with ElapsedTime 0 falls back to the client count")
        << M::ZeroElapsedTime << false << completed << Speed::Positive << true << true << 3.0;
    QTest::addRow("server refuses the subprotocol")
        << M::RefuseSubprotocol << true << uploadFailed << Speed::Zero << false << false << 3.0;
    QTest::addRow("server closes at once") << M::CloseAtOnce << true << uploadFailed << Speed::Zero << false << false << 3.0;
    QTest::addRow("server stalls: download silence, then upload reader silence")
        << M::Stall << true << completed << Speed::Positive << true << true << 4.0;
    QTest::addRow("server streams forever and never completes the upload's close")
        << M::StreamForever << true << completed << Speed::Positive << true << true << 4.0;
    QTest::addRow("malformed JSON is skipped")
        << M::MalformedJSON << true << completed << Speed::Positive << false << false << 3.0;
    QTest::addRow("a 16 MiB text message is taken and skipped")
        << M::HugeTextMessage << true << completed << Speed::Positive << true << true << 5.0;
    QTest::addRow("server stops reading during the upload")
        << M::StopReading << true << completed << Speed::Positive << true << false << 4.0;
}

void TestNdt7Engine::runsAgainstServersOfEveryKind()
{
    QFETCH(Ndt7Misbehaviour, misbehaviour);
    QFETCH(bool, sendsAppInfo);
    QFETCH(QString, failure);
    QFETCH(Speed, download);
    QFETCH(bool, reportsDownload);
    QFETCH(bool, reportsUpload);
    QFETCH(double, maxSeconds);

    Ndt7FixtureServer server(fastServer(misbehaviour, sendsAppInfo));
    const RunRecord run = runAgainst(serverAt(server.downloadURL(), server.uploadURL()));

    QCOMPARE_LE(run.seconds, maxSeconds);
    QCOMPARE(run.reportsWithSpeed(Phase::Download) > 0, reportsDownload);
    QCOMPARE(run.reportsWithSpeed(Phase::Upload) > 0, reportsUpload);
    const SpeedTestProgress &uploadStart = *std::find_if(run.progress.cbegin(), run.progress.cend(),
        [](const SpeedTestProgress &report) { return report.phase == Phase::Upload; });
    QCOMPARE(*uploadStart.downloadMbps > 0, download == Speed::Positive);
    if (!failure.isEmpty()) {
        QCOMPARE(run.status.kindName(), u"failed"_s);
        QCOMPARE(run.status.messageValue(), failure);
        return;
    }
    QCOMPARE(run.status.kindName(), u"completed"_s);
    const SpeedTestSnapshot result = run.status.snapshotValue();
    QCOMPARE(result.downloadMbps, *uploadStart.downloadMbps);
    QCOMPARE_GT(result.uploadMbps, 0.0);
    QCOMPARE(result.serverName, u"Loopback, LO"_s);
    QCOMPARE(result.providerName, u"Measurement Lab"_s);
    QVERIFY(!result.networkName);
    // Pings go out with the measurements, and the client answers them.
    QCOMPARE(server.pongCount() > 0, misbehaviour != Ndt7Misbehaviour::NoMeasurements);
    // A download the client ends itself goes away with 1001, an upload with 1000; the server
    // has them once its side of the connection is closed too.
    if (misbehaviour == Ndt7Misbehaviour::Stall)
        QTRY_COMPARE(server.closeCodes(), (QList<int>{int(QWebSocketProtocol::CloseCodeGoingAway), 1000}));
}

void TestNdt7Engine::invalidAddressFailsBeforeConnecting_data()
{
    QTest::addColumn<bool>("isDownloadBroken");
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("connectionsOpened");
    const QString unparsable = u"wss://exa mple.net:443/ndt/v7/%"_s;
    // A server list may name any scheme; the test never leaves TLS.
    const QString plain = u"ws://127.0.0.1:9/ndt/v7/download"_s;
    QTest::addRow("download address") << true << unparsable << Strings::text(Strings::speedTestDownloadURLInvalid) << 0;
    QTest::addRow("upload address") << false << unparsable << Strings::text(Strings::speedTestUploadURLInvalid) << 1;
    QTest::addRow("plain download address") << true << plain << Strings::text(Strings::speedTestDownloadURLInvalid) << 0;
    QTest::addRow("plain upload address") << false << plain << Strings::text(Strings::speedTestUploadURLInvalid) << 1;
}

void TestNdt7Engine::invalidAddressFailsBeforeConnecting()
{
    QFETCH(bool, isDownloadBroken);
    QFETCH(QString, broken);
    QFETCH(QString, failure);
    QFETCH(int, connectionsOpened);

    Ndt7FixtureServer server(fastServer(Ndt7Misbehaviour::None, true));
    const RunRecord run = runAgainst(serverAt(isDownloadBroken ? broken : server.downloadURL(),
                                              isDownloadBroken ? server.uploadURL() : broken));
    QCOMPARE(run.status.messageValue(), failure);
    QCOMPARE(server.requestedURLs().size(), connectionsOpened);
    QCOMPARE(run.progress.last().phase, isDownloadBroken ? Phase::Download : Phase::Upload);
}

void TestNdt7Engine::silenceBeforeADroppedConnectionIsNotMeasured()
{
    // The server streams for a second, then says nothing for 1.5 s and drops the connection.
    Ndt7ServerOptions options = fastServer(Ndt7Misbehaviour::DropAfterSilence, false);
    options.testDuration = 1000ms;
    options.dropAfter = 1500ms;
    Ndt7FixtureServer server(options);
    SpeedTestSettings settings = fastSettings();
    settings.timing.downloadSilence = 5000ms;
    settings.timing.downloadLimit = 8000ms;
    const RunRecord run = runAgainst(serverAt(server.downloadURL(), server.uploadURL()), settings);

    const SpeedTestProgress &uploadStart = *std::find_if(run.progress.cbegin(), run.progress.cend(),
        [](const SpeedTestProgress &report) { return report.phase == Phase::Upload; });
    QVERIFY(server.downloadBytesSent() > 0);
    const double streamedMbps = double(server.downloadBytesSent()) * 8 / 1.0 / 1e6;
    // Counting the silent 1.5 s would read 40 % of what was streamed; the handshake and a busy
    // machine may cost a little, never that much.
    QCOMPARE_GE(*uploadStart.downloadMbps, 0.65 * streamedMbps);
    QCOMPARE_LE(*uploadStart.downloadMbps, 1.1 * streamedMbps);
}

void TestNdt7Engine::untrustedCertificateFailsTheRun()
{
    Ndt7ServerOptions options = fastServer(Ndt7Misbehaviour::None, true);
    options.isTrusted = false;
    Ndt7FixtureServer server(options);
    const RunRecord run = runAgainst(serverAt(server.downloadURL(), server.uploadURL()));
    QCOMPARE(run.status.messageValue(), Strings::text(Strings::speedTestUploadFailed));
    QVERIFY(server.requestedURLs().isEmpty());
}

void TestNdt7Engine::progressFollowsThePhasesInOrder()
{
    Ndt7FixtureServer server(fastServer(Ndt7Misbehaviour::None, true));
    const RunRecord run = runAgainst(serverAt(server.downloadURL(), server.uploadURL()));
    QCOMPARE(run.status.kindName(), u"completed"_s);

    QCOMPARE(run.progress.first(), SpeedTestProgress{});
    QCOMPARE(run.progress.at(1), (SpeedTestProgress{.phase = Phase::Download, .serverName = u"Loopback, LO"_s}));
    // Every upload report, the first included, carries the download figure of the result.
    const double downloadMbps = run.status.snapshotValue().downloadMbps;
    QCOMPARE_GT(downloadMbps, 0.0);
    Phase phase = Phase::Locating;
    int uploadReports = 0;
    for (const SpeedTestProgress &report : run.progress) {
        QCOMPARE_GE(int(report.phase), int(phase));
        if (report.phase == Phase::Upload) {
            ++uploadReports;
            QCOMPARE(report.downloadMbps, std::optional(downloadMbps));
        }
        phase = report.phase;
    }
    QCOMPARE_GT(uploadReports, 0);
    // One report per 100 ms at most over a 600 ms upload with measurements every 50 ms.
    QCOMPARE_LE(run.reportsWithSpeed(Phase::Upload), 8);
}

QTEST_GUILESS_MAIN(TestNdt7Engine)
#include "tst_ndt7_engine.moc"
