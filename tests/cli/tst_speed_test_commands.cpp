// SPDX-License-Identifier: MIT
// `pelorin speedtest` and `pelorin servers` end to end, against the loopback Locate and ndt7 fixtures.
#include "command_run.h"
#include "fake_locate_server.h"
#include "fixture_tls.h"
#include "ndt7_fixture_server.h"

#include "mlab_server.h"
#include "settings_preferences_store.h"
#include "speed_test_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {


} // namespace

// Each test runs the real command against local servers. The fake Locate service hands out two
// machines, both backed by one ndt7 server, and common() directs the command to that service, its
// certificate authority and a temporary store. The tests then compare what was printed with what
// the store holds.
class SpeedTestCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt calls this before every test function and every data row, so no stored result, request
    // count or changed answer carries over.
    void init();
    void speedtestRunsAndRecordsOneTest();
    void serversRefreshesAndStoresTheList();
    void failuresExitWithOne_data();
    void failuresExitWithOne();
    void badUsageExitsWithTwo_data();
    void badUsageExitsWithTwo();

private:
    // Its place in the argument list matters: options put after it override its values, which
    // badUsageExitsWithTwo relies on.
    [[nodiscard]] QStringList common() const
    {
        return {u"--locate-url"_s, m_locate->hostURL().toString(), u"--ca-file"_s, FixtureTLS::caCertificatePath(),
                u"--store"_s, m_storePath};
    }

    // Held by pointer so that init() can replace it. The old directory is deleted with its store
    // when that happens.
    std::unique_ptr<QTemporaryDir> m_directory;
    QString m_storePath;
    std::unique_ptr<Ndt7FixtureServer> m_ndt7;
    std::unique_ptr<FakeLocateServer> m_locate;
};

void SpeedTestCommandsTest::init()
{
    m_directory = std::make_unique<QTemporaryDir>();
    m_storePath = m_directory->filePath(u"pelorin.conf"_s);
    // Started before the Locate answer is built, because that answer contains its URLs. The
    // one-second duration keeps each run short.
    m_ndt7 = std::make_unique<Ndt7FixtureServer>(Ndt7ServerOptions{.testDuration = 1000ms, .sendsAppInfo = false});
    m_locate = std::make_unique<FakeLocateServer>();
    // Both machines lead to the same server, so the choice between them shows in the stored
    // preference and not in the traffic.
    m_locate->setAnswer({.body = locateBody({{u"mlab1-lo0"_s, m_ndt7->downloadURL(), m_ndt7->uploadURL()},
                                             {u"mlab2-lo0"_s, m_ndt7->downloadURL(), m_ndt7->uploadURL()}})});
}

void SpeedTestCommandsTest::speedtestRunsAndRecordsOneTest()
{
    // Asks for the second machine listed, so that taking the first would show in the last check.
    const CommandRun run = runPelorin(QStringList{u"speedtest"_s, u"--json"_s, u"--server"_s, u"mlab2-lo0"_s} + common());
    QVERIFY2(run.exitCode == CommandLine::exitSuccess, qPrintable(run.err));
    // Progress goes to standard error, which leaves standard output as one JSON document to parse.
    QVERIFY2(run.err.contains(u"Finding server"_s) && run.err.contains(u"Upload test"_s), qPrintable(run.err));

    const QJsonObject outcome = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(outcome.value("version"_L1), QJsonValue(1));
    QVERIFY2(outcome.value("error"_L1).isNull(), qPrintable(run.out));
    const QJsonObject printed = outcome.value("result"_L1).toObject();
    QVERIFY2(printed.value("downloadMbps"_L1).isDouble() && printed.value("uploadMbps"_L1).isDouble(), qPrintable(run.out));
    QCOMPARE_GT(printed.value("downloadMbps"_L1).toDouble(), 0.0);
    QCOMPARE_GT(printed.value("uploadMbps"_L1).toDouble(), 0.0);
    QCOMPARE(printed.value("serverName"_L1).toString(), u"Loopback, LO"_s);

    // What was printed is what was recorded.
    const auto store = SettingsPreferencesStore::atPath(m_storePath);
    const auto history = decodeSpeedTestHistory(store->data(u"speedTestHistory"_s).value_or(QByteArray()));
    QVERIFY(history);
    // The store is new for this test, so one run must leave exactly one entry.
    QCOMPARE(history->size(), 1);
    const SpeedTestSnapshot &recorded = history->first();
    QCOMPARE(printed.value("downloadMbps"_L1).toDouble(), recorded.downloadMbps);
    QCOMPARE(printed.value("uploadMbps"_L1).toDouble(), recorded.uploadMbps);
    QCOMPARE(printed.value("providerName"_L1).toString(), recorded.providerName);
    QCOMPARE(printed.value("testedAt"_L1).toString(), recorded.testedAt.toUTC().toString(Qt::ISODateWithMs));
    const QJsonValue networkName = printed.value("networkName"_L1);
    // An unknown network has to be printed as null. A missing member would be undefined and fail
    // the comparison.
    QCOMPARE(networkName, recorded.networkName ? QJsonValue(*recorded.networkName) : QJsonValue(QJsonValue::Null));
    // The machine named with `--server` is also kept as the preferred one.
    QCOMPARE(store->text(u"preferredSpeedTestServerMachine"_s), u"mlab2-lo0"_s);
}

void SpeedTestCommandsTest::serversRefreshesAndStoresTheList()
{
    const CommandRun run = runPelorin(QStringList{u"servers"_s} + common());
    QCOMPARE(run.exitCode, CommandLine::exitSuccess);
    QVERIFY(run.out.contains(u"mlab1-lo0"_s) && run.out.contains(u"Loopback, LO"_s));
    // Checked before the second run, which may add requests of its own.
    QCOMPARE(m_locate->requests().size(), 1);

    const CommandRun json = runPelorin(QStringList{u"servers"_s, u"--json"_s} + common());
    // Read after the second run, so the printed list and the stored one are compared in the same
    // state.
    const auto stored = SettingsPreferencesStore::atPath(m_storePath)->data(u"cachedSpeedTestServers"_s);
    QVERIFY(stored);
    const QJsonObject listed = QJsonDocument::fromJson(json.out.toUtf8()).object();
    QCOMPARE(listed.value("version"_L1), QJsonValue(1));
    // Both sides go through the same decoder, so differences in spacing or key order don't matter.
    QCOMPARE(decodeCachedMLabServers(QJsonDocument(listed.value("servers"_L1).toArray()).toJson()),
             decodeCachedMLabServers(*stored));
    QCOMPARE(decodeCachedMLabServers(*stored)->size(), 2);
}

void SpeedTestCommandsTest::failuresExitWithOne_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("message");
    QTest::addRow("speedtest: Locate refuses") << u"speedtest"_s << QStringList{u"--json"_s} << u"Busy"_s;
    // Locate refuses before the name can be looked up, so the message is about the refresh and not
    // about an unknown machine.
    QTest::addRow("speedtest: unknown machine") << u"speedtest"_s << QStringList{u"--server"_s, u"nowhere"_s}
                                                << u"Couldn't refresh speed test servers: Busy"_s;
    QTest::addRow("servers: Locate refuses") << u"servers"_s << QStringList() << u"Couldn't refresh speed test servers: Busy"_s;
}

void SpeedTestCommandsTest::failuresExitWithOne()
{
    QFETCH(QString, command);
    QFETCH(QStringList, extra);
    QFETCH(QString, message);
    // Replaces the answer set by init(), which sets up a fresh one for the next row.
    m_locate->setAnswer({.status = 503, .body = R"({"error":{"title":"Busy"}})"});
    const CommandRun run = runPelorin(QStringList{command} + extra + common());
    QCOMPARE(run.exitCode, CommandLine::exitFailure);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    if (extra.contains(u"--json"_s)) {
        const QJsonObject outcome = QJsonDocument::fromJson(run.out.toUtf8()).object();
        // The JSON carries exactly the message, while standard error only has to contain it.
        QCOMPARE(outcome.value("error"_L1).toString(), message);
        QVERIFY(outcome.value("result"_L1).isNull());
    }
}

void SpeedTestCommandsTest::badUsageExitsWithTwo_data()
{
    // Each run is pointed at the fake Locate service (the last value of an option wins), so a
    // command that went ahead despite the bad usage would reach it. "FAKE" is its host and port.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("badUsage");
    QTest::addRow("plain http Locate") << u"speedtest"_s << QStringList{u"--locate-url"_s, u"http://FAKE"_s};
    // /dev/null can be opened but reads as empty, so this tests a file without certificates, not a
    // missing one.
    QTest::addRow("CA file without certificates") << u"servers"_s << QStringList{u"--ca-file"_s, u"/dev/null"_s};
    QTest::addRow("unknown option") << u"speedtest"_s << QStringList{u"--fast"_s};
}

void SpeedTestCommandsTest::badUsageExitsWithTwo()
{
    QFETCH(QString, command);
    QFETCH(QStringList, badUsage);
    const QUrl fake = m_locate->hostURL();
    badUsage.replaceInStrings(u"FAKE"_s, fake.host() + u':' + QString::number(fake.port()));
    // The bad options come last so that they win over the good values from common().
    const CommandRun run = runPelorin(QStringList{command} + common() + badUsage);
    QCOMPARE(run.exitCode, CommandLine::exitUsage);
    QVERIFY2(!run.err.isEmpty(), "bad usage is explained on standard error");
    // The fake notices a connection once its event loop runs; give it the chance.
    QTest::qWait(200);
    // A connection that breaks off before sending a request would show only in this count, so both
    // are checked.
    QCOMPARE(m_locate->connectionCount(), 0);
    QVERIFY(m_locate->requests().isEmpty());
}

QTEST_GUILESS_MAIN(SpeedTestCommandsTest)
#include "tst_speed_test_commands.moc"
