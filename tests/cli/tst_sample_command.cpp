// SPDX-License-Identifier: MIT
// `pelorin sample`: usage, and one reading of this machine's link as JSON and as text.
#include "command_run.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Puts the subcommand in front, so the tests list only what follows `sample`.
CommandRun runSample(const QStringList &arguments)
{
    return runPelorin(QStringList{u"sample"_s} + arguments);
}

} // namespace

// The command reads the real link of the machine it runs on, so the tests check form and
// consistency and hold with or without Wi-Fi. Only the external address is under the test's
// control: initTestCase points both lookup services at a local server that counts connections and
// hangs up.
class SampleCommandTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_configuration;
    /** Stands in for both IP-echo services; it never speaks TLS, so no lookup can succeed. */
    QTcpServer m_echoServices;
    // Connections accepted since the current row of externalAddressOnlyWhenAsked began.
    int m_echoConnections = 0;

private Q_SLOTS:
    void initTestCase()
    {
        // The command reads the services from the user's preferences: a file of this test's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configuration.path()));
        // A QSettings built without arguments finds its file through these two names and
        // XDG_CONFIG_HOME, so all three are set before `settings` is created below.
        QCoreApplication::setOrganizationName(u"Pelorin"_s);
        QCoreApplication::setApplicationName(u"pelorin"_s);
        // Without a port given, the system picks a free one. Listening therefore comes before
        // serverPort() is read for the URLs.
        QVERIFY(m_echoServices.listen(QHostAddress::LocalHost));
        connect(&m_echoServices, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time. Closing at once makes the TLS handshake fail without waiting for a timeout.
            while (QTcpSocket *socket = m_echoServices.nextPendingConnection()) {
                ++m_echoConnections;
                socket->close();
            }
        });
        QSettings settings;
        const QString service = u"https://127.0.0.1:%1/"_s.arg(m_echoServices.serverPort());
        settings.setValue(u"endpoints/ipEchoJSON"_s, service + u"?format=json"_s);
        settings.setValue(u"endpoints/ipEchoPlain"_s, service);
    }

    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addRow("help") << QStringList{u"--help"_s} << 0 << u"--json"_s;
        QTest::addRow("unknown option") << QStringList{u"--yaml"_s} << 2 << u"Unknown option 'yaml'"_s;
        QTest::addRow("stray argument") << QStringList{u"wlan0"_s} << 2 << u"unexpected argument 'wlan0'"_s;
    }
    void usage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const CommandRun result = runSample(arguments);
        QCOMPARE(result.exitCode, exitCode);
        // Both streams are joined because help and errors need not go to the same one.
        QVERIFY2((result.out + result.err).contains(message), qPrintable(result.out + result.err));
    }

    void oneReadingAsJson()
    {
        // A second of slack at the lower end. The upper end is read after the run, so the capture
        // time has to fall in between.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const CommandRun result = runSample({u"--json"_s});
        QCOMPARE(result.exitCode, 0);
        QJsonParseError error;
        const QJsonObject snapshot = QJsonDocument::fromJson(result.out.toUtf8(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);

        const QDateTime capturedAt = QDateTime::fromString(snapshot.value("capturedAt"_L1).toString(), Qt::ISODateWithMs);
        QVERIFY2(capturedAt.isValid() && capturedAt >= before && capturedAt <= QDateTime::currentDateTimeUtc(),
                 qPrintable(snapshot.value("capturedAt"_L1).toString()));
        // Compared as a JSON value: a missing member is undefined and differs from 1.
        QCOMPARE(snapshot.value("version"_L1), QJsonValue(1));
        // Every member is there: a text or null, a number or null.
        for (const char *text : {"interfaceName", "networkName", "bssid", "localIPAddress", "routerAddress",
                                 "bandLabel", "phyMode"}) {
            // A missing key gives an undefined value, which is neither text nor null, so leaving a
            // member out fails as well.
            const QJsonValue value = snapshot.value(QLatin1StringView(text));
            QVERIFY2(value.isString() || value.isNull(), text);
            // The placeholders meant for display must not reach the JSON, where null says that
            // there is no value.
            QVERIFY2(value != QJsonValue(u"Unavailable"_s) && value != QJsonValue(u"--"_s), text);
        }
        for (const char *number : {"channel", "linkRateMbps", "snr", "signalDBm", "noiseDBm", "pingMS"}) {
            const QJsonValue value = snapshot.value(QLatin1StringView(number));
            QVERIFY2(value.isDouble() || value.isNull(), number);
        }
        // From here on null is not accepted: these members need a value even when there is no
        // link.
        QVERIFY(snapshot.value("qualityScore"_L1).isDouble());
        QVERIFY(snapshot.value("statusDescription"_L1).isString());
        QVERIFY(snapshot.value("isNoiseEstimated"_L1).isBool());
        QVERIFY(snapshot.value("isPoweredOn"_L1).isBool());
        const QStringList statuses{u"excellent"_s, u"good"_s, u"fair"_s, u"poor"_s, u"offline"_s};
        QVERIFY(statuses.contains(snapshot.value("status"_L1).toString()));
        QVERIFY(snapshot.value("hasAdapter"_L1).isBool());
        if (!snapshot.value("isPoweredOn"_L1).toBool()) {
            // No adapter here (as on CI), or its radio is off: the powered-off reading, with no link to read.
            QVERIFY(snapshot.value("networkName"_L1).isNull());
            QVERIFY(snapshot.value("signalDBm"_L1).isNull());
            QCOMPARE(snapshot.value("status"_L1).toString(), u"offline"_s);
            // Both cases report `offline`, so the description is what tells a radio that is off
            // from a missing adapter.
            const QString expected = snapshot.value("hasAdapter"_L1).toBool()
                ? u"Enable Wi-Fi to see live stats"_s
                : u"This computer has no Wi-Fi adapter."_s;
            QCOMPARE(snapshot.value("statusDescription"_L1).toString(), expected);
        }
    }

    // Both output formats, each with and without `--external`.
    void externalAddressOnlyWhenAsked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("isAsked");
        QTest::addRow("JSON") << QStringList{u"--json"_s} << false;
        QTest::addRow("JSON with --external") << QStringList{u"--json"_s, u"--external"_s} << true;
        QTest::addRow("text") << QStringList{} << false;
        QTest::addRow("text with --external") << QStringList{u"--external"_s} << true;
    }
    void externalAddressOnlyWhenAsked()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, isAsked);
        // The counter runs on across rows, so without this reset a lookup made by an earlier row
        // would count against this one. It is compared only where no lookup may happen. With a
        // local address and `--external`, the number of connections is left open.
        m_echoConnections = 0;
        const CommandRun result = runSample(arguments);
        QCOMPARE(result.exitCode, 0);
        bool hasLocalAddress = false;
        if (arguments.contains(u"--json"_s)) {
            const QJsonObject snapshot = QJsonDocument::fromJson(result.out.toUtf8()).object();
            // False for null, which is how the JSON says that there is no local address.
            hasLocalAddress = snapshot.value("localIPAddress"_L1).isString();
            // Null when there is none: scripts never compare against a display word.
            QCOMPARE(snapshot.contains("externalIPAddress"_L1), isAsked);
            // The server never completes TLS, so a requested lookup has to fail: the member is
            // present but null.
            if (isAsked)
                QVERIFY(snapshot.value("externalIPAddress"_L1).isNull());
        } else {
            // Takes the text after the label, cuts it at the line's end and trims the padding:
            // "Local address   Unavailable" gives "Unavailable".
            hasLocalAddress = result.out.section(u"Local address"_s, 1).section(u'\n', 0, 0).trimmed() != u"Unavailable"_s;
            const QString line = result.out.section(u"External address"_s, 1).section(u'\n', 0, 0).trimmed();
            // Without `--external` the whole line is left out, not shown as unavailable.
            QCOMPARE(result.out.contains(u"External address"_s), isAsked);
            if (isAsked)
                QCOMPARE(line, u"Unavailable"_s);
        }
        // As in the panel: no local address (no Wi-Fi here, as on CI), no lookup.
        if (!hasLocalAddress || !isAsked)
            QCOMPARE(m_echoConnections, 0);
    }

    // Checks the labels only, since the values depend on the machine.
    void oneReadingAsText()
    {
        const CommandRun result = runSample({});
        QCOMPARE(result.exitCode, 0);
        for (const char *label : {"Interface", "Network", "Band", "Channel", "Signal", "Noise", "Quality", "Router",
                                  "Latency", "Local address"})
            QVERIFY2(result.out.contains(QLatin1StringView(label)), label);
    }
};

QTEST_GUILESS_MAIN(SampleCommandTest)
#include "tst_sample_command.moc"
