// SPDX-License-Identifier: MIT
// `pelorin sample`: usage, and one reading of this machine's link as JSON and as text.
#include "app/command_run.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Puts the subcommand in front, so callers list only what follows `sample`; an empty list asks for
// the plain text form.
CommandRun runSample(const QStringList &arguments)
{
    return runPelorin(QStringList{u"sample"_s} + arguments);
}

} // namespace

// The command reads the real machine, so the checks must hold with or without an adapter: they
// test shape and types, and compare exact readings only in the powered-off case.
class TestSampleCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void usage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Help exits with 0, while a command line that is refused exits with 2.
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
        // Both streams are joined, so a row does not say which one carries its message, and a
        // failure prints both.
        QVERIFY2((result.out + result.err).contains(message), qPrintable(result.out + result.err));
    }

    void oneReadingAsJson()
    {
        // The window opens one second early to leave room for a small clock difference, and closes
        // once the command has returned.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const CommandRun result = runSample({u"--json"_s});
        QCOMPARE(result.exitCode, 0);
        QJsonParseError error;
        const QJsonObject snapshot = QJsonDocument::fromJson(result.out.toUtf8(), &error).object();
        // Checked before the members: text that does not parse gives an empty object, and the
        // lookups below would then fail for the wrong reason.
        QCOMPARE(error.error, QJsonParseError::NoError);

        const QDateTime capturedAt = QDateTime::fromString(snapshot.value("capturedAt"_L1).toString(), Qt::ISODateWithMs);
        QVERIFY2(capturedAt.isValid() && capturedAt >= before && capturedAt <= QDateTime::currentDateTimeUtc(),
                 qPrintable(snapshot.value("capturedAt"_L1).toString()));
        QCOMPARE(snapshot.value("version"_L1), QJsonValue(1));
        // Every member is there: a text or null, a number or null.
        for (const char *text : {"interfaceName", "networkName", "bssid", "localIPAddress", "routerAddress",
                                 "bandLabel", "phyMode"}) {
            // A member that was left out reads as undefined, which is neither a string nor null,
            // so a dropped key fails here as well.
            const QJsonValue value = snapshot.value(QLatin1StringView(text));
            QVERIFY2(value.isString() || value.isNull(), text);
            // These are placeholders the snapshot shows to people; in JSON a value that could not
            // be read has to be null.
            QVERIFY2(value != QJsonValue(u"Unavailable"_s) && value != QJsonValue(u"--"_s), text);
        }
        for (const char *number : {"channel", "linkRateMbps", "snr", "signalDBm", "noiseDBm", "pingMS"}) {
            const QJsonValue value = snapshot.value(QLatin1StringView(number));
            QVERIFY2(value.isDouble() || value.isNull(), number);
        }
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
            // The text tells a radio that is switched off from a machine with no adapter, although
            // both report the same offline status.
            const QString expected = snapshot.value("hasAdapter"_L1).toBool()
                ? u"Enable Wi-Fi to see live stats"_s
                : u"This computer has no Wi-Fi adapter."_s;
            QCOMPARE(snapshot.value("statusDescription"_L1).toString(), expected);
        }
    }

    void oneReadingAsText()
    {
        const CommandRun result = runSample({});
        QCOMPARE(result.exitCode, 0);
        // Only the labels are fixed; the values beside them depend on the machine.
        for (const char *label : {"Interface", "Network", "Band", "Channel", "Signal", "Noise", "Quality", "Router",
                                  "Latency", "Local address"})
            QVERIFY2(result.out.contains(QLatin1StringView(label)), label);
    }
};

QTEST_GUILESS_MAIN(TestSampleCommand)
#include "tst_sample_command.moc"
