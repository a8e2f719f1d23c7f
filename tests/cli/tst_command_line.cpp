// SPDX-License-Identifier: MIT
#include "command_run.h"

#include "network_profile.h"
#include "settings_preferences_store.h"
#include "timestamp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

/** What is wrong with a command's stream, or nothing; a null expected text means the stream must be empty. */
static QString streamFault(const QString &stream, const QString &expected)
{
    // Tests for null, not for empty: an empty but non-null expected text would go on to contains()
    // and match any stream.
    if (expected.isNull())
        return stream.isEmpty() ? QString() : u"expected nothing, got: "_s + stream;
    return stream.contains(expected) ? QString() : u"expected '%1' in: %2"_s.arg(expected, stream);
}

/** The headless side of pelorin: usage, errors, and the profiles command. */
class CommandLineTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void usageAndErrors_data();
    void usageAndErrors();
    void desktopOptionsAreNotCommands_data();
    void desktopOptionsAreNotCommands();
    void profilesAsJson();
    void profilesOfAnUnreadableStoreAreEmpty();
    void pinnedAdapterThatIsMissing_data();
    void pinnedAdapterThatIsMissing();

private:
    // Stands in for the user's configuration directory, so the tests neither read nor change real
    // settings. Its content is shared by all test functions.
    QTemporaryDir m_configHome;
};

void CommandLineTest::initTestCase()
{
    QVERIFY(m_configHome.isValid());
    // Has to happen before the first QSettings is created, which would otherwise look in the
    // user's own configuration directory.
    qputenv("XDG_CONFIG_HOME", m_configHome.path().toLocal8Bit());
    // As in main(): the commands find the app's settings under these names.
    QCoreApplication::setOrganizationName(u"Pelorin"_s);
    // Together the two names give the file Pelorin/pelorin.conf, whose existence profilesAsJson()
    // checks.
    QCoreApplication::setApplicationName(u"pelorin"_s);
}

void CommandLineTest::usageAndErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // What each stream must contain; a null text means the stream stays empty.
    QTest::addColumn<QString>("outContains");
    QTest::addColumn<QString>("errContains");
    // The rows keep the streams apart: help and version exit with 0 and write only to standard
    // output, while usage errors exit with 2 and write only to standard error.
    QTest::addRow("help") << QStringList{u"--help"_s} << 0 << u"profiles"_s << QString();
    QTest::addRow("version") << QStringList{u"--version"_s} << 0 << u"pelorin "_s << QString();
    QTest::addRow("unknown command") << QStringList{u"frobnicate"_s} << 2 << QString() << u"unknown command 'frobnicate'"_s;
    // The line break in the expected text pins the whole usage line, so nothing may follow
    // [options].
    QTest::addRow("command help") << QStringList{u"profiles"_s, u"--help"_s} << 0 << u"Usage: pelorin profiles [options]\n"_s << QString();
    QTest::addRow("command help lists options") << QStringList{u"profiles"_s, u"--help"_s} << 0 << u"--json"_s << QString();
    QTest::addRow("bad option") << QStringList{u"profiles"_s, u"--yaml"_s} << 2 << QString() << u"Unknown option 'yaml'"_s;
    QTest::addRow("stray argument") << QStringList{u"profiles"_s, u"extra"_s} << 2 << QString() << u"unexpected argument 'extra'"_s;
    QTest::addRow("option missing its value") << QStringList{u"profiles"_s, u"--store"_s} << 2 << QString() << u"Missing value"_s;
}

void CommandLineTest::usageAndErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, outContains);
    QFETCH(QString, errContains);
    // The command runs inside the test process, so a failure has to come back as a return value.
    const CommandRun result = runPelorin(arguments);
    QCOMPARE(result.exitCode, exitCode);
    const QString outFault = streamFault(result.out, outContains);
    QVERIFY2(outFault.isEmpty(), qPrintable(outFault));
    const QString errFault = streamFault(result.err, errContains);
    QVERIFY2(errFault.isEmpty(), qPrintable(errFault));
}

void CommandLineTest::desktopOptionsAreNotCommands_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("isCommand");
    // These lists include the program's name, unlike the ones given to runPelorin(), which adds it
    // itself.
    QTest::addRow("nothing") << QStringList{u"pelorin"_s} << false;
    QTest::addRow("demo") << QStringList{u"pelorin"_s, u"--demo"_s} << false;
    QTest::addRow("command") << QStringList{u"pelorin"_s, u"profiles"_s} << true;
    // An option can be a command too: --help is answered without the desktop app, while --demo
    // above is left to it.
    QTest::addRow("help") << QStringList{u"pelorin"_s, u"--help"_s} << true;
}

void CommandLineTest::desktopOptionsAreNotCommands()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, isCommand);
    QCOMPARE(CommandLine::isCommandInvocation(arguments), isCommand);
}

void CommandLineTest::profilesAsJson()
{
    // Relies on no earlier test having stored profiles in the shared configuration directory.
    const CommandRun empty = runPelorin({u"profiles"_s, u"--json"_s});
    QCOMPARE(empty.exitCode, 0);
    const QJsonObject none = QJsonDocument::fromJson(empty.out.toUtf8()).object();
    QCOMPARE(none.value("version"_L1), QJsonValue(1));
    // Checked separately because toArray() turns a missing value into an empty array, so the size
    // alone would not notice that the key is gone.
    QVERIFY(none.value("profiles"_L1).isArray());
    QCOMPARE(none.value("profiles"_L1).toArray().size(), 0);

    WiFiNetworkProfile home{.identifier = {u"Home"_s, u"AA:BB:CC:DD:EE:FF"_s},
                            .lastSeenAt = QDateTime(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC)};
    // Each list holds two samples, oldest first. The checks below expect a history length of 2
    // and, from the third list, a latest signal of -62.
    home.metricHistory = {{866, 780}, {35, 30}, {-60, -62}, {-95, -92}, {3.5, 0}};
    home.recommendedChannels.scannedAt = QDateTime(QDate(2026, 12, 1), QTime(8, 29, 30), Qt::UTC);
    home.recommendedChannels.channelsByBand = {{u"2.4 GHz"_s, {1, 11}}, {u"5 GHz"_s, {40, 44}}};
    {
        // The block ends the store's life before the file is checked and the command reads it.
        auto store = SettingsPreferencesStore::forCurrentUser();
        // The result is dereferenced because these profiles must be encodable. Cafe has only a
        // name, which makes it the source of the null values checked further down.
        store->setData(u"networkProfiles"_s,
                       *encodeNetworkProfiles({{u"bssid:aa:bb:cc:dd:ee:ff"_s, home},
                                               {u"ssid:cafe"_s, WiFiNetworkProfile{.identifier = {u"Cafe"_s, std::nullopt}}}}));
    }
    // Shows that the profiles went into the temporary directory, where the command will look for
    // them.
    QVERIFY(QFile::exists(m_configHome.filePath(u"Pelorin/pelorin.conf"_s)));

    const CommandRun result = runPelorin({u"profiles"_s, u"--json"_s});
    QCOMPARE(result.exitCode, 0);
    const QJsonArray profiles = QJsonDocument::fromJson(result.out.toUtf8()).object().value("profiles"_L1).toArray();
    QCOMPARE(profiles.size(), 2);
    // The checks go by position: the entry keyed "bssid:" is expected before the one keyed
    // "ssid:".
    const QJsonObject first = profiles.at(0).toObject();
    QCOMPARE(first.value("key"_L1).toString(), u"bssid:aa:bb:cc:dd:ee:ff"_s);
    QCOMPARE(first.value("bssid"_L1).toString(), u"AA:BB:CC:DD:EE:FF"_s);
    QCOMPARE(first.value("lastSeenAt"_L1).toString(), u"2026-12-01T08:30:00.000Z"_s);
    QCOMPARE(first.value("historyLength"_L1).toInt(), 2);
    QCOMPARE(first.value("latest"_L1).toObject().value("signal"_L1).toDouble(), -62.0);
    const QJsonObject recommendations = first.value("recommendedChannels"_L1).toObject();
    QCOMPARE(recommendations.value("scannedAt"_L1).toString(), u"2026-12-01T08:29:30.000Z"_s);
    QCOMPARE(recommendations.value("channelsByBand"_L1).toObject().value("5 GHz"_L1).toArray(), (QJsonArray{40, 44}));
    // A value that is not known is null, never left out.
    const QJsonObject cafe = profiles.at(1).toObject();
    for (const char *absent : {"bssid", "lastSeenAt"})
        QVERIFY2(cafe.contains(QLatin1StringView(absent)) && cafe.value(QLatin1StringView(absent)).isNull(), absent);
    // A missing key would read as undefined, which is not null, so this also fails if "latest" or
    // "ping" is left out.
    QVERIFY(cafe.value("latest"_L1).toObject().value("ping"_L1).isNull());
    QVERIFY(cafe.value("recommendedChannels"_L1).toObject().value("scannedAt"_L1).isNull());

    // The same stored profiles in the plain text form, where the history length appears as "2
    // samples".
    const CommandRun readable = runPelorin({u"profiles"_s});
    QCOMPARE(readable.exitCode, 0);
    QVERIFY2(readable.out.contains(u"bssid:aa:bb:cc:dd:ee:ff  Home"_s), qPrintable(readable.out));
    QVERIFY2(readable.out.contains(u"2 samples"_s), qPrintable(readable.out));
}

void CommandLineTest::profilesOfAnUnreadableStoreAreEmpty()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"broken.conf"_s);
    {
        // The settings object is scoped so that it has written the file before the command opens
        // it.
        QSettings settings(path, QSettings::IniFormat);
        // Valid JSON, but the identifier is empty. The command is expected to show no profiles and
        // still exit with 0, not to report an error.
        settings.setValue(u"networkProfiles"_s, QByteArray("{\"ssid:x\":{\"identifier\":{}}}"));
    }
    const CommandRun result = runPelorin({u"profiles"_s, u"--json"_s, u"--store"_s, path});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(result.out.toUtf8()).object().value("profiles"_L1).toArray().size(), 0);
    QCOMPARE(runPelorin({u"profiles"_s, u"--store"_s, path}).out, u"No network profiles stored.\n"_s);
}

void CommandLineTest::pinnedAdapterThatIsMissing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("exitCode");
    // As in usageAndErrors: a null text means the stream stays empty.
    QTest::addColumn<QString>("outContains");
    QTest::addColumn<QString>("errContains");
    // Names no machine has, so the rows hold on any test machine.
    const QString optionName = u"pelorin-absent0"_s;
    const QString settingName = u"pelorin-absent1"_s;
    // This and the next text keep their %1 until a row fills in the name it expects.
    const QString missing = u"there is no Wi-Fi adapter named '%1'"_s;
    const QString watch = u"Pelorin is set to watch %1, but this computer has no Wi-Fi adapter of that name."_s;
    // With sample both streams are filled: the report goes to standard output, the complaint to
    // standard error, and the exit code is 1.
    QTest::addRow("sample, pinned by the option")
        << QStringList{u"sample"_s, u"--json"_s, u"--interface"_s, optionName} << QString() << 1
        << u"\"interfaceName\": \"%1\""_s.arg(optionName) << missing.arg(optionName);
    QTest::addRow("sample, pinned by the app's setting")
        << QStringList{u"sample"_s} << settingName << 1 << u"Wi-Fi adapter %1 not found"_s.arg(settingName)
        << missing.arg(settingName);
    // Two different names make the winner visible: the setting holds pelorin-absent1, but both
    // streams must mention pelorin-absent0.
    QTest::addRow("sample, the option over the setting")
        << QStringList{u"sample"_s, u"--interface"_s, optionName} << settingName << 1 << watch.arg(optionName)
        << missing.arg(optionName);
    // Unlike sample, scan gives the explanation on standard output and leaves standard error
    // empty, though it also exits with 1.
    QTest::addRow("scan, pinned by the option")
        << QStringList{u"scan"_s, u"--json"_s, u"--interface"_s, optionName} << QString() << 1
        << watch.arg(optionName) << QString();
    QTest::addRow("periodic scan, pinned by the app's setting")
        << QStringList{u"scan"_s, u"--cached"_s} << settingName << 1 << watch.arg(settingName) << QString();
    // A missing value is a usage error and exits with 2, while a missing adapter exits with 1.
    QTest::addRow("--interface needs a name") << QStringList{u"sample"_s, u"--interface"_s} << QString() << 2
                                              << QString() << u"Missing value"_s;
}

void CommandLineTest::pinnedAdapterThatIsMissing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, setting);
    QFETCH(int, exitCode);
    QFETCH(QString, outContains);
    QFETCH(QString, errContains);
    {
        // Uses the names set in initTestCase(), so it writes the file the command reads. Its scope
        // ends first so that the change is saved before the run.
        QSettings settings;
        // The rows share one settings file, so a row without a setting must remove what an earlier
        // row left, or that adapter would still be pinned.
        if (setting.isEmpty())
            settings.remove(u"interface/name"_s);
        else
            settings.setValue(u"interface/name"_s, setting);
    }
    const CommandRun result = runPelorin(arguments);
    QCOMPARE(result.exitCode, exitCode);
    // The fault text carries the whole stream, so a failing row shows what was actually printed.
    const QString outFault = streamFault(result.out, outContains);
    QVERIFY2(outFault.isEmpty(), qPrintable(outFault));
    const QString errFault = streamFault(result.err, errContains);
    QVERIFY2(errFault.isEmpty(), qPrintable(errFault));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
