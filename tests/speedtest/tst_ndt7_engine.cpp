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

#include <malloc.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using Phase = SpeedTestProgress::Phase;

namespace {

/**
 * Every bound of a real run, scaled down about twentyfold; the two that wait for the server's
 * measurements during the upload only twofold. The fixture serves on this thread, which the
 * client's sending keeps busy: on a loaded machine its measurements come hundreds of
 * milliseconds late, and a reader that gave up sooner would count no server's figure.
 */
SpeedTestSettings fastSettings()
{
    SpeedTestSettings settings;
    settings.additionalCACertificates = {FixtureTLS::caCertificate()};
    settings.timing = Ndt7Timing{
        .handshakeTimeout = 2000ms,
        .downloadSilence = 800ms,
        .downloadLimit = 1500ms,
        .uploadDuration = 400ms,
        .readerSilence = 1000ms,
        .readerGrace = 1000ms,
        .stoppedSilence = 600ms,
        .shortestDownload = 400ms,
        .closeTimeout = 300ms,
        .progressInterval = 100ms,
    };
    return settings;
}

/**
 * The longest a run may take when every step runs to its bound: each handshake to its time-out, the
 * download to its limit, the upload to its duration, the reader to its silence and grace, each close
 * to its time-out. A run that takes longer waited on the server instead of on its own bounds.
 */
double longestRunSeconds(const Ndt7Timing &timing)
{
    const auto bounds = 2 * timing.handshakeTimeout + timing.downloadLimit + timing.uploadDuration + timing.readerSilence
        + timing.readerGrace + 2 * timing.closeTimeout;
    return std::chrono::duration<double>(bounds).count();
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

/** Bytes the process has allocated and not freed, in every arena. */
qint64 heapInUseBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return qint64(heap.uordblks + heap.hblkhd);
}

/**
 * The most the process holds on the heap during the download phase of a run, above what it
 * held when the phase began; sampled every millisecond from a thread of its own.
 */
class DownloadHeapPeak
{
public:
    DownloadHeapPeak()
        : m_sampler([this] {
            while (!m_isDone) {
                if (m_isDownloading)
                    m_peakBytes = std::max(m_peakBytes.load(), heapInUseBytes());
                std::this_thread::sleep_for(1ms);
            }
        })
    {
    }
    ~DownloadHeapPeak()
    {
        m_isDone = true;
        m_sampler.join();
    }

    /** Follows the run's phases; called with every progress report. */
    void follow(const SpeedTestProgress &progress)
    {
        const bool isDownloading = progress.phase == Phase::Download;
        if (isDownloading && !m_isDownloading) {
            m_startBytes = heapInUseBytes();
            m_peakBytes = m_startBytes;
        }
        m_isDownloading = isDownloading;
    }
    [[nodiscard]] qint64 growthBytes() const { return m_peakBytes - m_startBytes; }

private:
    std::atomic_bool m_isDone = false;
    std::atomic_bool m_isDownloading = false;
    qint64 m_startBytes = 0;
    std::atomic<qint64> m_peakBytes = 0;
    std::thread m_sampler;
};

/** What the download measured, as the upload's first report shows it. */
enum class Speed { Zero, Positive };

/**
 * A run against a server that stops: a silence of 1.6 s at the end has stopped, a download the
 * server did not close needs 1.5 s of data; the download ends by `downloadLimit` at the latest.
 */
SpeedTestSettings stoppingSettings(std::chrono::milliseconds downloadLimit)
{
    SpeedTestSettings settings = fastSettings();
    settings.timing.downloadSilence = 8000ms;
    settings.timing.downloadLimit = downloadLimit;
    settings.timing.uploadDuration = 3000ms;
    settings.timing.stoppedSilence = 1600ms;
    settings.timing.shortestDownload = 1500ms;
    return settings;
}

const SpeedTestProgress *firstUploadReport(const QList<SpeedTestProgress> &progress)
{
    const auto report = std::find_if(progress.cbegin(), progress.cend(),
                                     [](const SpeedTestProgress &each) { return each.phase == Phase::Upload; });
    return report == progress.cend() ? nullptr : &*report;
}

} // namespace

class Ndt7EngineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsAgainstServersOfEveryKind_data();
    void runsAgainstServersOfEveryKind();
    void invalidAddressFailsBeforeConnecting_data();
    void invalidAddressFailsBeforeConnecting();
    void untrustedCertificateFailsTheRun();
    void serverThatStopsFailsTheRun_data();
    void serverThatStopsFailsTheRun();
    void shortSilenceAtTheEndIsNotMeasured_data();
    void shortSilenceAtTheEndIsNotMeasured();
    void progressFollowsThePhasesInOrder();
    void fastDownloadKeepsLittleOfWhatArrives();
};

void Ndt7EngineTest::runsAgainstServersOfEveryKind_data()
{
    QTest::addColumn<Ndt7Misbehaviour>("misbehaviour");
    QTest::addColumn<bool>("sendsAppInfo");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<Speed>("download");
    QTest::addColumn<bool>("reportsDownload");
    QTest::addColumn<bool>("reportsUpload");

    const QString completed;
    const QString uploadFailed = Strings::text(Strings::speedTestUploadFailed);
    using M = Ndt7Misbehaviour;
    QTest::addRow("normal run with AppInfo") << M::None << true << completed << Speed::Positive << true << true;
    QTest::addRow("TCPInfo only, as M-Lab's production servers send")
        << M::None << false << completed << Speed::Positive << true << true;
    QTest::addRow("binary only: no measurements, no reports")
        << M::NoMeasurements << true << completed << Speed::Positive << false << false;
    QTest::addRow("AppInfo with ElapsedTime 0 falls back to the client count")
        << M::ZeroElapsedTime << false << completed << Speed::Positive << true << true;
    QTest::addRow("server refuses the subprotocol")
        << M::RefuseSubprotocol << true << uploadFailed << Speed::Zero << false << false;
    QTest::addRow("server closes at once") << M::CloseAtOnce << true << uploadFailed << Speed::Zero << false << false;
    QTest::addRow("server streams forever and never completes the upload's close")
        << M::StreamForever << true << completed << Speed::Positive << true << true;
    QTest::addRow("malformed JSON is skipped")
        << M::MalformedJSON << true << completed << Speed::Positive << false << false;
    QTest::addRow("a 16 MiB text message is taken and skipped")
        << M::HugeTextMessage << true << completed << Speed::Positive << true << true;
}

void Ndt7EngineTest::runsAgainstServersOfEveryKind()
{
    QFETCH(Ndt7Misbehaviour, misbehaviour);
    QFETCH(bool, sendsAppInfo);
    QFETCH(QString, failure);
    QFETCH(Speed, download);
    QFETCH(bool, reportsDownload);
    QFETCH(bool, reportsUpload);

    Ndt7FixtureServer server(fastServer(misbehaviour, sendsAppInfo));
    SpeedTestSettings settings = fastSettings();
    // The 16 MiB message alone takes a loaded machine seconds to build, send and skip, all on this
    // thread (seen: past the 1.5 s limit, so no data came after it): the limit leaves room for the
    // data that follows it.
    if (misbehaviour == Ndt7Misbehaviour::HugeTextMessage)
        settings.timing.downloadLimit = 5000ms;
    // 400 ms of upload at a 100 ms report interval leaves a loaded machine no report with a speed
    // (seen at load 9): the row is about the client ending the upload itself, so it gets time to report.
    if (misbehaviour == Ndt7Misbehaviour::StreamForever)
        settings.timing.uploadDuration = 1500ms;
    const RunRecord run = runAgainst(serverAt(server.downloadURL(), server.uploadURL()), settings);

    // The scaled-down bounds end every one of these runs; one that waited on the server instead
    // would run forever or to the app's real bounds (10 s of upload alone).
    QCOMPARE_LT(run.seconds, longestRunSeconds(settings.timing));
    // The fixture runs on this thread and builds its 16 MiB message there: on a busy machine its
    // measurements may all come before any data, or after the short upload. The row is about the
    // message being taken and skipped within bounded memory and time.
    if (misbehaviour != Ndt7Misbehaviour::HugeTextMessage) {
        QCOMPARE(run.reportsWithSpeed(Phase::Download) > 0, reportsDownload);
        QCOMPARE(run.reportsWithSpeed(Phase::Upload) > 0, reportsUpload);
    }
    const SpeedTestProgress *uploadStart = firstUploadReport(run.progress);
    QVERIFY(uploadStart);
    QVERIFY2(uploadStart->downloadMbps.has_value(), "the upload's first report carries no download figure");
    QCOMPARE(*uploadStart->downloadMbps > 0, download == Speed::Positive);
    if (!failure.isEmpty()) {
        QCOMPARE(run.status.kindName(), u"failed"_s);
        QCOMPARE(run.status.messageValue(), failure);
        return;
    }
    QCOMPARE(run.status.kindName(), u"completed"_s);
    const SpeedTestSnapshot result = run.status.snapshotValue();
    QCOMPARE(result.downloadMbps, *uploadStart->downloadMbps);
    QCOMPARE_GT(result.uploadMbps, 0.0);
    QCOMPARE(result.serverName, u"Loopback, LO"_s);
    QCOMPARE(result.providerName, u"Measurement Lab"_s);
    QVERIFY(!result.networkName);
    // Pings go out with the measurements, and the client answers them.
    QCOMPARE(server.pongCount() > 0, misbehaviour != Ndt7Misbehaviour::NoMeasurements);
    // An upload the client ends goes away with 1000; the server has it once its side of the
    // connection is closed too. (A server that streams forever may never read our close frames.)
    if (misbehaviour != Ndt7Misbehaviour::StreamForever)
        QTRY_COMPARE(server.closeCodes(), QList<int>{int(QWebSocketProtocol::CloseCodeNormal)});
}

void Ndt7EngineTest::invalidAddressFailsBeforeConnecting_data()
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

void Ndt7EngineTest::invalidAddressFailsBeforeConnecting()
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

void Ndt7EngineTest::serverThatStopsFailsTheRun_data()
{
    QTest::addColumn<Ndt7Misbehaviour>("misbehaviour");
    QTest::addColumn<std::chrono::milliseconds>("stallAfter");
    QTest::addColumn<std::chrono::milliseconds>("testDuration");
    QTest::addColumn<std::chrono::milliseconds>("downloadLimit");
    QTest::addColumn<QString>("failure");
    const QString downloadStopped = Strings::text(Strings::speedTestDownloadStopped);
    // Each stream stops 0.2 s in; read as a slow link, it gave a tenth of its speed or less.
    QTest::addRow("download silent until our bound")
        << Ndt7Misbehaviour::Stall << 200ms << 200ms << 3500ms << downloadStopped;
    QTest::addRow("download dropped after too little data")
        << Ndt7Misbehaviour::DropAfterSilence << 200ms << 200ms << 3500ms << downloadStopped;
    // The upload row's download is a normal one.
    QTest::addRow("upload no longer read")
        << Ndt7Misbehaviour::StopReading << 200ms << 1000ms << 3500ms << Strings::text(Strings::speedTestUploadStopped);
    // Data for two thirds of what a download the server does not close needs, then a silence of twice
    // a pause's bound, then the server's own close, long before our bound: a close makes the data's
    // length no matter, so only the silence can fail it. Counted, it would read a third of the speed.
    const Ndt7Timing timing = stoppingSettings(0ms).timing;
    const auto stallAfter = timing.shortestDownload * 2 / 3;
    const auto closedAt = stallAfter + 2 * timing.stoppedSilence;
    QTest::addRow("download silent for longer than a pause, then closed by the server")
        << Ndt7Misbehaviour::StallThenClose << stallAfter << closedAt << closedAt + 3000ms << downloadStopped;
}

void Ndt7EngineTest::serverThatStopsFailsTheRun()
{
    QFETCH(Ndt7Misbehaviour, misbehaviour);
    QFETCH(std::chrono::milliseconds, stallAfter);
    QFETCH(std::chrono::milliseconds, testDuration);
    QFETCH(std::chrono::milliseconds, downloadLimit);
    QFETCH(QString, failure);

    Ndt7ServerOptions options = fastServer(misbehaviour, false);
    options.stallAfter = stallAfter;
    options.testDuration = testDuration;
    options.dropAfter = 200ms;
    // A paced stream in small messages: little is queued when the server stops, and even a busy
    // client keeps up, so that the silence it sees is the server's.
    options.largestMessageBytes = 256 * 1024;
    options.pacedBytesPerSecond = 25'000'000;
    Ndt7FixtureServer server(options);
    const RunRecord run = runAgainst(serverAt(server.downloadURL(), server.uploadURL()), stoppingSettings(downloadLimit));

    QCOMPARE(run.status.kindName(), u"failed"_s);
    QCOMPARE(run.status.messageValue(), failure);
    // A download that failed ends the run before any upload; one we end ourselves goes away with 1001.
    QCOMPARE(firstUploadReport(run.progress) != nullptr, misbehaviour == Ndt7Misbehaviour::StopReading);
    if (misbehaviour == Ndt7Misbehaviour::Stall)
        QTRY_COMPARE(server.closeCodes(), QList<int>{int(QWebSocketProtocol::CloseCodeGoingAway)});
    // The server's close ended that download, not our bound.
    if (misbehaviour == Ndt7Misbehaviour::StallThenClose)
        QCOMPARE_LT(run.seconds, std::chrono::duration<double>(downloadLimit).count());
    QCOMPARE_LE(run.seconds, 7.0);
}

void Ndt7EngineTest::shortSilenceAtTheEndIsNotMeasured_data()
{
    QTest::addColumn<Ndt7Misbehaviour>("misbehaviour");
    QTest::addColumn<std::chrono::milliseconds>("downloadLimit");
    // The server streams for 2.5 s and then says nothing for a second: until our 3.5 s bound, or
    // before it drops the connection. Counting the silence would read 71 % of the stream.
    QTest::addRow("download silent for a second before our bound") << Ndt7Misbehaviour::Stall << 3500ms;
    QTest::addRow("download silent for a second, then dropped") << Ndt7Misbehaviour::DropAfterSilence << 5000ms;
    // The upload's figure is the server's (TCPInfo); what matters is that the run completes.
    QTest::addRow("upload no longer read in its last second") << Ndt7Misbehaviour::StopReading << 3500ms;
}

void Ndt7EngineTest::shortSilenceAtTheEndIsNotMeasured()
{
    QFETCH(Ndt7Misbehaviour, misbehaviour);
    QFETCH(std::chrono::milliseconds, downloadLimit);

    Ndt7ServerOptions options = fastServer(misbehaviour, false);
    options.stallAfter = misbehaviour == Ndt7Misbehaviour::StopReading ? 2000ms : 2500ms;
    options.testDuration = 2500ms;
    options.dropAfter = 1000ms;
    // A paced stream in small messages: little is queued when the server stops, and even a busy
    // client keeps up, so that the silence it sees is the server's.
    options.largestMessageBytes = 256 * 1024;
    options.pacedBytesPerSecond = 25'000'000;
    Ndt7FixtureServer server(options);
    const RunRecord run = runAgainst(serverAt(server.downloadURL(), server.uploadURL()), stoppingSettings(downloadLimit));

    QCOMPARE(run.status.kindName(), u"completed"_s);
    if (misbehaviour == Ndt7Misbehaviour::StopReading)
        return;
    QVERIFY(server.downloadBytesSent() > 0);
    QVERIFY(server.downloadStreamSeconds() > 0);
    const double streamedMbps = double(server.downloadBytesSent()) * 8 / server.downloadStreamSeconds() / 1e6;
    // The handshake and a busy machine may cost a little, never the silence's 29 %.
    QCOMPARE_GE(run.status.snapshotValue().downloadMbps, 0.8 * streamedMbps);
    QCOMPARE_LE(run.status.snapshotValue().downloadMbps, 1.1 * streamedMbps);
}

void Ndt7EngineTest::untrustedCertificateFailsTheRun()
{
    Ndt7ServerOptions options = fastServer(Ndt7Misbehaviour::None, true);
    options.isTrusted = false;
    Ndt7FixtureServer server(options);
    const RunRecord run = runAgainst(serverAt(server.downloadURL(), server.uploadURL()));
    QCOMPARE(run.status.messageValue(), Strings::text(Strings::speedTestUploadFailed));
    QVERIFY(server.requestedURLs().isEmpty());
}

void Ndt7EngineTest::progressFollowsThePhasesInOrder()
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
    // One report per interval at most while the reader listens (the upload and its grace), with
    // measurements coming twice as often.
    const Ndt7Timing timing = fastSettings().timing;
    QCOMPARE_LE(run.reportsWithSpeed(Phase::Upload), (timing.uploadDuration + timing.readerGrace) / timing.progressInterval + 1);
}

void Ndt7EngineTest::fastDownloadKeepsLittleOfWhatArrives()
{
    // On loopback the server sends far faster than any link; whatever the engine has not read
    // yet must stay with the kernel, not pile up in the process. The server keeps its own
    // buffers small with small messages; a first run makes what lasts (its payload, the TLS
    // library's tables).
    Ndt7ServerOptions options = fastServer(Ndt7Misbehaviour::None, true);
    options.testDuration = 1500ms;
    options.largestMessageBytes = 64 * 1024;
    Ndt7FixtureServer server(options);
    const MLabServer address = serverAt(server.downloadURL(), server.uploadURL());
    SpeedTestSettings settings = fastSettings();
    settings.timing.downloadLimit = 2000ms;
    QCOMPARE(runAgainst(address, settings).status.kindName(), u"completed"_s);

    QNetworkAccessManager network;
    DownloadHeapPeak peak;
    const SpeedTestStatus status = QCoro::waitFor(
        runSpeedTest(&network, settings, address, [&](const SpeedTestProgress &progress) { peak.follow(progress); }));
    QCOMPARE(status.kindName(), u"completed"_s);
    QVERIFY2(peak.growthBytes() < 8 * 1024 * 1024,
             qPrintable(u"%1 MiB more on the heap at the peak"_s.arg(double(peak.growthBytes()) / (1 << 20))));
}

QTEST_GUILESS_MAIN(Ndt7EngineTest)
#include "tst_ndt7_engine.moc"
