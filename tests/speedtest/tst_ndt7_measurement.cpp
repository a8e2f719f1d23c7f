// SPDX-License-Identifier: MIT
// Reading ndt7 measurements, turning counters into Mbps and telling a stopped server from a slow
// link: pure rules, no network.
#include "ndt7_measurement.h"
#include "transfer_counters.h"
#include "transfer_end.h"

#include <QTest>

using namespace std::chrono_literals;

// Table-driven checks of three pure steps: parsing a server's JSON text into a measurement,
// turning counters into Mbps, and judging from a transfer's times whether its stream stopped and
// how long its download counts. A report limiter is checked beside them with time points passed
// in. Each _data method fills rows that the slot of the same base name fetches by column name, so
// a renamed column must change in both. No socket is opened and nothing sleeps. The metatype
// declarations let these types travel through QTest's columns, which store values as
// QVariant-style data.
Q_DECLARE_METATYPE(std::optional<MLabMeasurement>)
Q_DECLARE_METATYPE(TransferDirection)
Q_DECLARE_METATYPE(TransferTimeline)

namespace {

// Either counter may be nullopt, which stands for a member the JSON leaves out. The elapsed time
// comes first here, the bytes second.
MLabMeasurement appInfo(std::optional<qint64> elapsed, std::optional<qint64> bytes)
{
    // Only appInfo is named, so tcpInfo stays empty and a comparison with the result also proves
    // that no TCPInfo was read.
    return {.appInfo = MLabAppInfo{elapsed, bytes}};
}

} // namespace

class Ndt7MeasurementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsMeasurementMessages_data();
    void readsMeasurementMessages();
    void computesThroughput_data();
    void computesThroughput();
    void progressClockLetsOneReportThroughPerInterval();
    void tellsAStoppedServerFromASlowLink_data();
    void tellsAStoppedServerFromASlowLink();
};

void Ndt7MeasurementTest::readsMeasurementMessages_data()
{
    QTest::addColumn<QByteArray>("text");
    // Two kinds of nothing are kept apart: nullopt means the text was rejected, while an engaged
    // but empty MLabMeasurement means it was accepted and held no counters.
    QTest::addColumn<std::optional<MLabMeasurement>>("expected");

    QTest::addRow("AppInfo with both counters")
        << QByteArray(R"({"AppInfo":{"ElapsedTime":1000000,"NumBytes":12500000},"Origin":"server"})")
        << std::optional(appInfo(1000000, 12500000));
    QTest::addRow("no AppInfo is still a measurement") << QByteArray(R"({"Test":"download"})")
                                                       << std::optional(MLabMeasurement{});
    QTest::addRow("AppInfo null counts as absent") << QByteArray(R"({"AppInfo":null})")
                                                   << std::optional(MLabMeasurement{});
    QTest::addRow("AppInfo with one counter") << QByteArray(R"({"AppInfo":{"NumBytes":5}})")
                                              << std::optional(appInfo(std::nullopt, 5));
    QTest::addRow("names are case-sensitive") << QByteArray(R"({"appinfo":{"NumBytes":5}})")
                                              << std::optional(MLabMeasurement{});
    // A number in quotes is not converted, and the error rejects the whole message instead of
    // leaving just this counter empty.
    QTest::addRow("AppInfo counter of the wrong type is not a measurement")
        << QByteArray(R"({"AppInfo":{"NumBytes":"5"}})") << std::optional<MLabMeasurement>();
    QTest::addRow("AppInfo of the wrong type is not a measurement") << QByteArray(R"({"AppInfo":[1]})")
                                                                    << std::optional<MLabMeasurement>();
    // 1.5 is neither rounded nor cut to 1; byte counters must be whole numbers.
    QTest::addRow("fractional counter is not a measurement") << QByteArray(R"({"AppInfo":{"NumBytes":1.5}})")
                                                             << std::optional<MLabMeasurement>();
    QTest::addRow("not JSON") << QByteArray("{not json") << std::optional<MLabMeasurement>();
    QTest::addRow("JSON but not an object") << QByteArray("[1,2]") << std::optional<MLabMeasurement>();
    // MLabTCPInfo takes the bytes first and the elapsed time second, the reverse of MLabAppInfo.
    // Both are qint64-like numbers, so a swap would still compile.
    QTest::addRow("TCPInfo counters, unknown members ignored")
        << QByteArray(R"({"TCPInfo":{"BytesReceived":2500000,"ElapsedTime":2000000,"BytesAcked":9,"Future":{}}})")
        << std::optional(MLabMeasurement{.tcpInfo = MLabTCPInfo{2500000, 2000000}});
    // TCPInfo is treated more leniently than AppInfo: its bad counter discards that object alone,
    // and NumBytes 7 beside it survives.
    QTest::addRow("a wrongly typed TCPInfo counter drops TCPInfo, not the message")
        << QByteArray(R"({"TCPInfo":{"BytesReceived":"2500000","ElapsedTime":2000000},"AppInfo":{"NumBytes":7}})")
        << std::optional(appInfo(std::nullopt, 7));
    QTest::addRow("TCPInfo that is not an object is absent") << QByteArray(R"({"TCPInfo":3})")
                                                             << std::optional(MLabMeasurement{});
}

void Ndt7MeasurementTest::readsMeasurementMessages()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<MLabMeasurement>, expected);
    QCOMPARE(parseMLabMeasurement(text), expected);
}

void Ndt7MeasurementTest::computesThroughput_data()
{
    // The expected figures follow from bytes * 8 / microseconds, which is already Mbps: 12500000 *
    // 8 / 1000000 = 100. The client's own count uses seconds, so it is divided by a further
    // million: 25000000 * 8 / 2.0 / 1000000 = 100.
    QTest::addColumn<std::optional<MLabMeasurement>>("latest");
    QTest::addColumn<qint64>("byteCount");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<TransferDirection>("direction");
    QTest::addColumn<double>("mbps");

    const auto down = TransferDirection::Download;
    const auto up = TransferDirection::Upload;
    const MLabMeasurement tcpInfo{.tcpInfo = MLabTCPInfo{2500000, 2000000}};
    // The client count of a single byte would give almost 0, so 100 can only come from the
    // server's counters.
    QTest::addRow("server AppInfo wins over the client count")
        << std::optional(appInfo(1000000, 12500000)) << qint64(1) << 1.0 << down << 100.0;
    QTest::addRow("no measurement: client count") << std::optional<MLabMeasurement>() << qint64(25000000) << 2.0 << down
                                                  << 100.0;
    // An elapsed time of 0 cannot be divided by, so the source is passed over: 2500000 * 8 / 1.0 /
    // 1000000 = 20.
    QTest::addRow("AppInfo ElapsedTime 0: client count")
        << std::optional(appInfo(0, 12500000)) << qint64(2500000) << 1.0 << down << 20.0;
    QTest::addRow("AppInfo without NumBytes: client count")
        << std::optional(appInfo(1000000, std::nullopt)) << qint64(2500000) << 1.0 << down << 20.0;
    // Zero bytes count as no figure, not as a speed of 0; otherwise this row would read 0 instead
    // of 20.
    QTest::addRow("AppInfo NumBytes 0: client count") << std::optional(appInfo(1000000, 0)) << qint64(2500000) << 1.0
                                                      << down << 20.0;
    // TCPInfo gives 2500000 * 8 / 2000000 = 10, where the client count would give 396.
    QTest::addRow("upload: server TCPInfo before the client count")
        << std::optional(tcpInfo) << qint64(99000000) << 2.0 << up << 10.0;
    QTest::addRow("download ignores TCPInfo") << std::optional(tcpInfo) << qint64(2500000) << 2.0 << down << 10.0;
    QTest::addRow("upload: AppInfo still wins over TCPInfo")
        << std::optional(MLabMeasurement{.appInfo = MLabAppInfo{1000000, 1250000}, .tcpInfo = tcpInfo.tcpInfo})
        << qint64(1) << 1.0 << up << 10.0;
    QTest::addRow("upload: TCPInfo ElapsedTime 0 falls to the client count")
        << std::optional(MLabMeasurement{.tcpInfo = MLabTCPInfo{2500000, 0}}) << qint64(1250000) << 1.0 << up << 10.0;
    QTest::addRow("nothing counted") << std::optional<MLabMeasurement>() << qint64(0) << 3.0 << up << 0.0;
    // Zero seconds must yield 0, not an infinity from the division.
    QTest::addRow("no time elapsed") << std::optional<MLabMeasurement>() << qint64(5000) << 0.0 << down << 0.0;
}

void Ndt7MeasurementTest::computesThroughput()
{
    QFETCH(std::optional<MLabMeasurement>, latest);
    QFETCH(qint64, byteCount);
    QFETCH(double, seconds);
    QFETCH(TransferDirection, direction);
    QFETCH(double, mbps);
    QCOMPARE(throughputMbps(latest, byteCount, seconds, direction), mbps);
}

// The first call passes at once. Refused calls do not restart the interval: if the one at 249 ms
// did, the call at 250 ms would be refused too. The report at 250 ms does restart it, so 350 ms is
// too early and 600 ms is late enough.
void Ndt7MeasurementTest::progressClockLetsOneReportThroughPerInterval()
{
    ProgressClock clock(250ms);
    const auto start = ProgressClock::Clock::now();
    QVERIFY(clock.mayEmitNow(start));
    QVERIFY(!clock.mayEmitNow(start + 100ms));
    QVERIFY(!clock.mayEmitNow(start + 249ms));
    QVERIFY(clock.mayEmitNow(start + 250ms));
    QVERIFY(!clock.mayEmitNow(start + 350ms));
    QVERIFY(clock.mayEmitNow(start + 600ms));
}

void Ndt7MeasurementTest::tellsAStoppedServerFromASlowLink_data()
{
    // The four times are the handshake's end, the last data, the server's close frame and the end
    // of the transfer. The middle two are optional: nullopt means no data came or the server sent
    // no close.
    QTest::addColumn<TransferTimeline>("timeline");
    QTest::addColumn<bool>("hasStopped");
    /** The download's measured span; negative: the download fails. */
    QTest::addColumn<double>("downloadSeconds");

    // Real bounds: a silence of more than 3 s has stopped; a download the server did not close
    // needs 3 s of data. All times from the start of the transfer, the handshake done at 0.1 s.
    QTest::addRow("closed by the server right after its data: up to the close frame")
        << TransferTimeline{0.1, 10.05, 10.1, 10.1} << false << 10.1;
    // One second of data is under the 3 s minimum, but that minimum applies only without a
    // server's close.
    QTest::addRow("closed by the server after a short test: not too little, the server chose it")
        << TransferTimeline{0.1, 1.0, 1.0, 1.0} << false << 1.0;
    // The close does not excuse the 7 s gap before it, so the download fails.
    QTest::addRow("closed by the server after a long silence") << TransferTimeline{0.1, 3.0, 10.0, 10.0} << true
                                                               << -1.0;
    QTest::addRow("our bound after a second's pause: up to the last data")
        << TransferTimeline{0.1, 14.0, std::nullopt, 15.0} << false << 14.0;
    QTest::addRow("our bound after 3 s of data and 12 s of silence")
        << TransferTimeline{0.1, 3.0, std::nullopt, 15.0} << true << -1.0;
    // From 12.0 to 15.0 is exactly 3 s; the comparison must stay strict for this row to pass.
    QTest::addRow("silence of exactly the bound is still a pause")
        << TransferTimeline{0.1, 12.0, std::nullopt, 15.0} << false << 12.0;
    QTest::addRow("dropped after a second's pause") << TransferTimeline{0.1, 9.0, std::nullopt, 10.0} << false << 9.0;
    // The two verdicts are independent: a 0.1 s gap is no stop, yet 2.5 s of data is too short to
    // measure.
    QTest::addRow("dropped after too little data") << TransferTimeline{0.1, 2.5, std::nullopt, 2.6} << false << -1.0;
    // Without data the silence runs from the handshake, here 14.9 s.
    QTest::addRow("no data at all, then our bound") << TransferTimeline{0.1, std::nullopt, std::nullopt, 15.0}
                                                    << true << -1.0;
    QTest::addRow("no data at all, dropped at once") << TransferTimeline{0.1, std::nullopt, std::nullopt, 0.2}
                                                     << false << -1.0;
}

void Ndt7MeasurementTest::tellsAStoppedServerFromASlowLink()
{
    QFETCH(TransferTimeline, timeline);
    QFETCH(bool, hasStopped);
    QFETCH(double, downloadSeconds);

    // The default timing supplies the bounds, so changing those defaults can change what these
    // rows should expect.
    const Ndt7Timing timing;
    QCOMPARE(hasStreamStopped(timeline, timing), hasStopped);
    const std::optional<double> measured = measuredDownloadSeconds(timeline, timing);
    // A span is never negative, so -1.0 can stand for nullopt in a plain double column.
    QCOMPARE(measured.value_or(-1.0), downloadSeconds);
}

QTEST_GUILESS_MAIN(Ndt7MeasurementTest)
#include "tst_ndt7_measurement.moc"
