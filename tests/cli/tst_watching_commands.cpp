// SPDX-License-Identifier: MIT
// The commands that keep running until a signal: `sample --watch` and `exporter`, run as the built
// executable (the demo's link for the exporter; this machine's, Wi-Fi or not, for the watch), and their
// bad usage, run in this process.
#include "command_run.h"
#include "exporter/http_fetch.h"
#include "exporter/promtool.h"
#include "required_tools.h"

#include "settings_preferences_store.h"
#include "speed_test_records.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

void storeLastSpeedTest(const QString &path, double downloadMbps, const QDateTime &testedAt)
{
    const auto store = SettingsPreferencesStore::atPath(path);
    store->setData(u"lastSpeedTest"_s, *encodeSpeedTestSnapshot(SpeedTestSnapshot{
                                           .testedAt = testedAt, .downloadMbps = downloadMbps, .uploadMbps = 12.5,
                                           .serverName = u"Test Server"_s, .providerName = u"M-Lab"_s}));
    store->flush();
}

} // namespace

class WatchingCommandsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_configuration;

    /** `pelorin <arguments>` started with this test's own configuration home. */
    void start(QProcess &process, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, m_configuration.path());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PELORIN_EXECUTABLE), arguments);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_configuration.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configuration.path()));
        QCoreApplication::setOrganizationName(u"Pelorin"_s);
        QCoreApplication::setApplicationName(u"pelorin"_s);
    }

    void badUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addRow("interval without watch") << QStringList{u"sample"_s, u"--interval"_s, u"5"_s}
                                                << u"--interval needs --watch"_s;
        QTest::addRow("watch, interval zero") << QStringList{u"sample"_s, u"--watch"_s, u"--interval"_s, u"0"_s}
                                              << u"--interval takes a number of seconds from 0.2 to 86400, not '0'"_s;
        QTest::addRow("watch, interval in words")
            << QStringList{u"sample"_s, u"--watch"_s, u"--interval"_s, u"soon"_s} << u"not 'soon'"_s;
        QTest::addRow("watch with external") << QStringList{u"sample"_s, u"--watch"_s, u"--external"_s}
                                             << u"--external cannot be combined with --watch"_s;
        QTest::addRow("exporter, interval too short") << QStringList{u"exporter"_s, u"--interval"_s, u"0.1"_s}
                                                      << u"not '0.1'"_s;
        QTest::addRow("exporter, interval negative") << QStringList{u"exporter"_s, u"--interval=-10"_s}
                                                     << u"not '-10'"_s;
        QTest::addRow("exporter, interval not finite") << QStringList{u"exporter"_s, u"--interval"_s, u"inf"_s}
                                                       << u"not 'inf'"_s;
        QTest::addRow("exporter, listen without a port") << QStringList{u"exporter"_s, u"--listen"_s, u"127.0.0.1"_s}
                                                         << u"--listen takes ADDRESS:PORT"_s;
        QTest::addRow("exporter, port out of range")
            << QStringList{u"exporter"_s, u"--listen"_s, u"127.0.0.1:70000"_s} << u"not '127.0.0.1:70000'"_s;
        QTest::addRow("exporter, host name") << QStringList{u"exporter"_s, u"--listen"_s, u"example.org:80"_s}
                                             << u"not 'example.org:80'"_s;
        // A documentation address no interface here has.
        QTest::addRow("exporter, address not on this computer")
            << QStringList{u"exporter"_s, u"--listen"_s, u"192.0.2.1:0"_s} << u"cannot listen on 192.0.2.1:0: "_s;
        QTest::addRow("exporter, speed tests more often than hourly")
            << QStringList{u"exporter"_s, u"--speedtest-every"_s, u"59m"_s}
            << u"--speedtest-every takes a duration from 1h to 7d (6h, 90m, 1d), not '59m'"_s;
        QTest::addRow("exporter, speed tests every so often") << QStringList{u"exporter"_s, u"--speedtest-every=often"_s}
                                                              << u"not 'often'"_s;
        QTest::addRow("exporter, speed tests against a plain http Locate")
            << QStringList{u"exporter"_s, u"--locate-url"_s, u"http://locate.example"_s} << u"--locate-url needs an https URL"_s;
        QTest::addRow("exporter takes no --json") << QStringList{u"exporter"_s, u"--json"_s} << u"Unknown option 'json'"_s;
    }
    void badUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        if (arguments.contains(u"192.0.2.1:0"_s)) {
            // Where non-local binds are allowed the exporter would start serving instead of failing.
            QTcpServer probe;
            if (probe.listen(QHostAddress(u"192.0.2.1"_s)))
                QSKIP("this machine lets a program listen on an address it does not have (ip_nonlocal_bind)");
        }
        const CommandRun result = runPelorin(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(message), qPrintable(result.err));
        QCOMPARE(result.out, QString());
    }

    void exporterOnAPortInUse()
    {
        QTcpServer occupant;
        QVERIFY(occupant.listen(QHostAddress::LocalHost));
        const QString address = u"127.0.0.1:%1"_s.arg(occupant.serverPort());
        const CommandRun result = runPelorin({u"exporter"_s, u"--listen"_s, address});
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(u"cannot listen on "_s + address + u": "_s), qPrintable(result.err));
        QVERIFY2(result.err.contains(u"in use"_s, Qt::CaseInsensitive), qPrintable(result.err));
    }

    void watchLinesParseAndStopCleanly_data()
    {
        QTest::addColumn<bool>("isJson");
        QTest::addColumn<int>("signalNumber");
        QTest::addRow("JSON, SIGTERM") << true << SIGTERM;
        QTest::addRow("JSON, SIGINT") << true << SIGINT;
        QTest::addRow("readable, SIGTERM") << false << SIGTERM;
    }
    void watchLinesParseAndStopCleanly()
    {
        QFETCH(bool, isJson);
        QFETCH(int, signalNumber);
        QStringList arguments{u"sample"_s, u"--watch"_s, u"--interval"_s, u"0.2"_s};
        if (isJson)
            arguments.append(u"--json"_s);
        QProcess watch;
        start(watch, arguments);
        QVERIFY(watch.waitForStarted());
        QByteArray output;
        QTRY_VERIFY_WITH_TIMEOUT((output += watch.readAllStandardOutput()).count('\n') >= 3, 20000);
        ::kill(pid_t(watch.processId()), signalNumber);
        QVERIFY(watch.waitForFinished(10000));
        output += watch.readAllStandardOutput();
        QCOMPARE(watch.exitStatus(), QProcess::NormalExit);
        QCOMPARE(watch.exitCode(), 0);
        // The last line is complete: the output ends with its line feed.
        QVERIFY(output.endsWith('\n'));

        const QList<QByteArray> lines = output.trimmed().split('\n');
        QVERIFY(lines.size() >= 3);
        if (!isJson) {
            for (const QByteArray &line : lines)
                QVERIFY2(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d  "_s).match(QString::fromUtf8(line)).hasMatch(),
                         line.constData());
            return;
        }
        // Each line is the object `sample --json` prints.
        const QJsonObject single = QJsonDocument::fromJson(runPelorin({u"sample"_s, u"--json"_s}).out.toUtf8()).object();
        QVERIFY(!single.isEmpty());
        const QStringList singleKeys = single.keys();
        QDateTime previous;
        for (const QByteArray &line : lines) {
            QJsonParseError error;
            const QJsonObject object = QJsonDocument::fromJson(line, &error).object();
            QVERIFY2(error.error == QJsonParseError::NoError, line.constData());
            const QStringList keys = object.keys();
            QCOMPARE(keys, singleKeys);
            QCOMPARE(object.value("version"_L1), QJsonValue(1));
            const QDateTime capturedAt = QDateTime::fromString(object.value("capturedAt"_L1).toString(), Qt::ISODateWithMs);
            QVERIFY(capturedAt.isValid() && capturedAt > previous);
            previous = capturedAt;
        }
    }

    void exporterServesTheDemoAndStops_data()
    {
        QTest::addColumn<bool>("withNames");
        QTest::addRow("without names") << false;
        QTest::addRow("with names") << true;
    }
    void exporterServesTheDemoAndStops()
    {
        QFETCH(bool, withNames);
        const QString store = m_configuration.filePath(u"exporter-store.conf"_s);
        const QDateTime firstTest(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
        storeLastSpeedTest(store, 80, firstTest);

        QStringList arguments{u"exporter"_s, u"--demo"_s, u"--listen"_s, u"127.0.0.1:0"_s,
                              u"--interval"_s, u"0.2"_s, u"--store"_s, store};
        if (withNames)
            arguments.append(u"--with-names"_s);
        QProcess exporter;
        start(exporter, arguments);
        QVERIFY(exporter.waitForStarted());
        QByteArray log;
        const QRegularExpression serving(u"serving http://127\\.0\\.0\\.1:(\\d+)/metrics"_s);
        QRegularExpressionMatch match;
        QTRY_VERIFY_WITH_TIMEOUT((match = serving.match(QString::fromUtf8(log += exporter.readAllStandardError()))).hasMatch(),
                                 20000);
        const quint16 port = quint16(match.captured(1).toUInt());

        HttpAnswer scrape;
        QTRY_VERIFY_WITH_TIMEOUT((scrape = fetchPath(port, "/metrics")).body.contains("\npelorin_wifi_link_up 1\n"), 10000);
        QCOMPARE(scrape.header("Content-Type"), "text/plain; version=0.0.4; charset=utf-8"_ba);
        QVERIFY2(scrape.body.contains("\npelorin_speedtest_download_bytes_per_second 10000000\n"), scrape.body.constData());
        QVERIFY(scrape.body.contains("pelorin_scan_networks{band=\"5 GHz\",channel=\"36\"} "));
        QCOMPARE(scrape.body.contains("network=\"Demo Network\""), withNames);
        QCOMPARE(scrape.body.contains("bssid="), withNames);
        if (!missingTool(u"promtool"_s, u"prometheus"_s).isEmpty()) {
            QVERIFY2(!isContinuousIntegration(), "promtool is missing");
        } else {
            const QString complaints = promtoolComplaints(scrape.body);
            QVERIFY2(complaints.isEmpty(), qPrintable(complaints));
        }

        // A speed test the app runs meanwhile shows on the next sample; the exporter never runs one itself.
        storeLastSpeedTest(store, 160, firstTest.addDays(1));
        QTRY_VERIFY_WITH_TIMEOUT(fetchPath(port, "/metrics").body.contains("\npelorin_speedtest_download_bytes_per_second 20000000\n"),
                                 10000);

        ::kill(pid_t(exporter.processId()), SIGTERM);
        QVERIFY(exporter.waitForFinished(10000));
        QCOMPARE(exporter.exitStatus(), QProcess::NormalExit);
        QCOMPARE(exporter.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(WatchingCommandsTest)
#include "tst_watching_commands.moc"
