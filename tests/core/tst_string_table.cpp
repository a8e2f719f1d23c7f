// SPDX-License-Identifier: MIT
#include "string_table.h"
#include "translations.h"
#include "value_format.h"

#include <QFuture>
#include <QTest>
#include <QScopeGuard>
#include <QTranslator>
#include <QtConcurrent/QtConcurrentRun>

#include <optional>

using namespace Qt::StringLiterals;

// Checks how texts, patterns, plurals and measured values turn into what the user reads, in
// English and with a translation installed. Table-driven tests take their rows from the matching
// _data slot, which Qt Test calls just before the test itself; several tables already call the
// code under test while the rows are built, leaving the test slot a plain comparison. All slots
// share one process, so plain texts cached by one slot are still cached in the next, and an
// installed translator or default locale would leak too unless undone.
class StringTableTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs slots in declaration order, so this one comes first. A key expected in
    // translation, such as footerQuit, must not be read as a plain text by an earlier slot, or its
    // cached English would come back instead.
    void translationReplacesTextsKeyByKey();
    void englishDefaultsReadAsWritten_data();
    void englishDefaultsReadAsWritten();
    void keysAreUnique();
    void substitutionFillsPlaceholdersByNumber_data();
    void substitutionFillsPlaceholdersByNumber();
    void pluralPicksTheEnglishForm_data();
    void pluralPicksTheEnglishForm();
    void unitFormats_data();
    void unitFormats();
    void secondsLabel_data();
    void secondsLabel();
    void latencyText_data();
    void latencyText();
    void plainTextsAreCachedAcrossThreads();
};

// Strings::text and Strings::format run here, while the table is filled, so the translators must
// be gone by now for the English to appear.
void StringTableTest::englishDefaultsReadAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The texts most easily "corrected" by mistake stay exactly as they are.
    QTest::addRow("revoke spelling") << Strings::text(Strings::locationRevokeAccess) << u"Revoque Location Access"_s;
    QTest::addRow("tab without hyphen") << Strings::text(Strings::dashboardTabWifiStats) << u"WiFi Stats"_s;
    // Three separate full stops: the single ellipsis character U+2026 would look alike but fail
    // the comparison.
    QTest::addRow("three full stops") << Strings::text(Strings::settingsRefreshing) << u"Refreshing..."_s;
    QTest::addRow("testing") << Strings::text(Strings::speedTestButtonTesting) << u"Testing..."_s;
    QTest::addRow("fetching") << Strings::text(Strings::ipAddressesFetching) << u"Fetching..."_s;
    QTest::addRow("turned off") << Strings::text(Strings::wifiTurnedOff) << u"Wi-Fi is turned off"_s;
    QTest::addRow("turned off, short") << Strings::text(Strings::wifiTurnedOffShort) << u"Wi-Fi is turned off."_s;
    // The spaces on both sides belong to the text.
    QTest::addRow("separator") << Strings::text(Strings::channelTrafficRecommendationSeparator) << u" or "_s;
    QTest::addRow("bullet") << Strings::format(Strings::speedTestServerSummary, {u"Paris, FR"_s, u"Measurement Lab"_s})
                            << u"Server: Paris, FR \u2022 Measurement Lab"_s;
}

void StringTableTest::englishDefaultsReadAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void StringTableTest::keysAreUnique()
{
    QSet<QString> keys;
    // Index values are used as plain integers from 0 up to Count, which is the end marker and has
    // no key of its own.
    for (int index = 0; index < Strings::Index::Count; ++index) {
        const QString key = Strings::key(index);
        QVERIFY2(!keys.contains(key), qPrintable(key));
        keys.insert(key);
    }
    // Counts UTF-8 bytes, not characters: "Server: %1 • %2" has 15 characters, and the bullet
    // takes 3 bytes, giving 17. A bullet garbled by a wrong source encoding would change the sum.
    QCOMPARE(QByteArray(Strings::englishDefault(Strings::Index::speedTestServerSummary).toUtf8()).size(), 17);
}

void StringTableTest::substitutionFillsPlaceholdersByNumber_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // Stands for "no count given", since the column is a plain int; the test turns any negative
    // value into an empty optional. Zero remains a real count.
    const int noCount = -1;
    QTest::addRow("in order") << u"Last run %1 using %2."_s << QStringList{u"3:41 PM"_s, u"Paris"_s} << noCount
                              << u"Last run 3:41 PM using Paris."_s;
    QTest::addRow("reordered by a translation") << u"Zuletzt mit %2 um %1"_s << QStringList{u"15:41"_s, u"Paris"_s} << noCount
                                                << u"Zuletzt mit Paris um 15:41"_s;
    QTest::addRow("one argument twice") << u"%1/%1"_s << QStringList{u"a"_s} << noCount << u"a/a"_s;
    QTest::addRow("left out by a translation") << u"only %2"_s << QStringList{u"one"_s, u"two"_s} << noCount << u"only two"_s;
    // %2 and %9 have no argument here and vanish, while the brackets around them stay.
    QTest::addRow("beyond the arguments becomes empty") << u"[%1][%2][%9]"_s << QStringList{u"a"_s} << noCount << u"[a][][]"_s;
    QTest::addRow("no arguments at all") << u"[%1]"_s << QStringList{} << noCount << u"[]"_s;
    // Arguments are not scanned again once inserted. Replacing %1 and then %2 in the whole string
    // would turn this into "b and b".
    QTest::addRow("argument holding a placeholder stays literal") << u"%1 and %2"_s << QStringList{u"%2"_s, u"b"_s} << noCount
                                                                  << u"%2 and b"_s;
    // %10 is read as %1 followed by a literal 0, so %9 is the highest placeholder a pattern can
    // use.
    QTest::addRow("one digit only") << u"%10"_s << QStringList{u"a"_s} << noCount << u"a0"_s;
    QTest::addRow("escaped percent") << u"100%% of %1"_s << QStringList{u"x"_s} << noCount << u"100% of x"_s;
    // None of these is a placeholder: %0 is below the first argument, %L1 has a letter before its
    // digit, and the last percent sign has nothing after it.
    QTest::addRow("other conversions stay") << u"%@ %d %s %0 %L1 %"_s << QStringList{u"a"_s} << noCount
                                            << u"%@ %d %s %0 %L1 %"_s;
    // The count is passed apart from the arguments, so %n takes 3 and %1 still means the first
    // argument, "36".
    QTest::addRow("count") << u"%n networks on %1"_s << QStringList{u"36"_s} << 3 << u"3 networks on 36"_s;
    QTest::addRow("count never grouped") << u"%n"_s << QStringList{} << 12000 << u"12000"_s;
    // The two rules act separately: %n is kept as written, while the %% after it still shrinks to
    // one percent sign.
    QTest::addRow("without a count its placeholder stays") << u"%n%%"_s << QStringList{} << noCount << u"%n%"_s;
}

void StringTableTest::substitutionFillsPlaceholdersByNumber()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, arguments);
    QFETCH(int, count);
    QFETCH(QString, expected);
    // The span passed below only views these elements, so the vector has to be a named local that
    // outlives the call.
    const std::vector<Strings::Argument> values(arguments.begin(), arguments.end());
    const auto counted = count < 0 ? std::nullopt : std::optional<qint64>(count);
    QCOMPARE(Strings::substitute(pattern, std::span<const Strings::Argument>(values), counted), expected);
}

void StringTableTest::pluralPicksTheEnglishForm_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // The singular form has no average, although the test passes the same three arguments for
    // every count; the third is simply not used.
    QTest::addRow("one") << 1 << u"Channel 36: 1 network, signal -48 dBm"_s;
    QTest::addRow("two") << 2 << u"Channel 36: 2 networks, strongest -48 dBm, average -67 dBm"_s;
    // Only exactly 1 is singular. Some languages choose the form by the last digit, which would
    // make 21 singular.
    QTest::addRow("twenty-one is plural in English") << 21 << u"Channel 36: 21 networks, strongest -48 dBm, average -67 dBm"_s;
    QTest::addRow("zero is plural in English") << 0 << u"Channel 36: 0 networks, strongest -48 dBm, average -67 dBm"_s;
}

void StringTableTest::pluralPicksTheEnglishForm()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    // The channel goes in as a number here and as text in the lookup by key below; both must read
    // the same.
    QCOMPARE(Strings::plural(Strings::channelTrafficBarNetworks, count, {36, u"-48 dBm"_s, u"-67 dBm"_s}), expected);
    // The panel asks by key, with its arguments as texts.
    QCOMPARE(Strings::pluralForKey(u"channelTraffic.bar.networks", count, {u"36"_s, u"-48 dBm"_s, u"-67 dBm"_s}), expected);
}

void StringTableTest::unitFormats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addRow("negative dBm") << ValueFormat::dBm(-91) << u"-91 dBm"_s;
    QTest::addRow("dB") << ValueFormat::decibels(32) << u"32 dB"_s;
    QTest::addRow("channel") << Strings::format(Strings::wifiChannel, {qint64(149)}) << u"Ch 149"_s;
    // Four digits are where a thousands separator would first show, as in "1,200".
    QTest::addRow("link rate without grouping") << ValueFormat::linkRate(1200) << u"1200 Mbps"_s;
    QTest::addRow("Mbps one decimal") << ValueFormat::mbps(94.26, QLocale::c()) << u"94.3 Mbps"_s;
    QTest::addRow("Mbps zero") << ValueFormat::mbps(0, QLocale::c()) << u"0.0 Mbps"_s;
    // 12.25 is exact in binary, so this is a true tie: it must go up to 12,3, where rounding half
    // to even would give 12,2.
    QTest::addRow("Mbps decimal comma") << ValueFormat::mbps(12.25, QLocale(QLocale::German)) << u"12,3 Mbps"_s;
    QTest::addRow("quality") << ValueFormat::qualityScore(82) << u"82%"_s;
    QTest::addRow("24-hour time") << ValueFormat::shortTime(QDateTime(QDate(2026, 1, 2), QTime(15, 41), Qt::LocalTime), QLocale(QLocale::German))
                                  << u"15:41"_s;
    QTest::addRow("good description") << Strings::format(Strings::statusGoodFormat, {qint64(30)}) << u"Stable link with 30 dB SNR"_s;
    QTest::addRow("HTTP error") << Strings::format(Strings::speedTestHttpError, {500}) << u"M-Lab server returned an error (HTTP 500)."_s;
}

void StringTableTest::unitFormats()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void StringTableTest::secondsLabel_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("label");
    QTest::addRow("1") << 1.0 << QLocale::c() << u"1s"_s;
    QTest::addRow("2.5") << 2.5 << QLocale::c() << u"2.5s"_s;
    QTest::addRow("2.5 with a decimal comma") << 2.5 << QLocale(QLocale::French) << u"2,5s"_s;
    QTest::addRow("30") << 30.0 << QLocale::c() << u"30s"_s;
    // 2.75 is cut to one digit and rounds to 2.8. Whole seconds, as in the rows for 1 and 30, show
    // no fraction at all.
    QTest::addRow("always one fraction digit") << 2.75 << QLocale::c() << u"2.8s"_s;
}

void StringTableTest::secondsLabel()
{
    QFETCH(double, seconds);
    QFETCH(QLocale, locale);
    QFETCH(QString, label);
    QCOMPARE(ValueFormat::secondsLabel(seconds, locale), label);
}

void StringTableTest::latencyText_data()
{
    QTest::addColumn<std::optional<double>>("pingMS");
    QTest::addColumn<QString>("text");
    // Rounding half to even would give 12 here.
    QTest::addRow("half rounds away from zero") << std::optional(12.5) << u"13 ms"_s;
    QTest::addRow("below half") << std::optional(12.49) << u"12 ms"_s;
    // Zero must not be taken for a missing value, which is the empty optional in the next row.
    QTest::addRow("zero is a measurement") << std::optional(0.0) << u"0 ms"_s;
    QTest::addRow("absent") << std::optional<double>() << u"Unavailable"_s;
}

void StringTableTest::latencyText()
{
    QFETCH(std::optional<double>, pingMS);
    QFETCH(QString, text);
    QCOMPARE(ValueFormat::latency(pingMS), text);
}

void StringTableTest::plainTextsAreCachedAcrossThreads()
{
    // Many threads asking for the same first lookup all get the same text.
    QList<QFuture<QString>> lookups;
    // No other slot reads this key, so the tasks compete for its first lookup. How many really
    // overlap depends on the size of the thread pool.
    for (int i = 0; i < 16; ++i)
        lookups.append(QtConcurrent::run([] { return Strings::text(Strings::metricQualityDefinition); }));
    // result() blocks until its task is done. The expected text comes from englishDefault, not
    // from another call of the lookup being tested.
    for (auto &lookup : lookups)
        QCOMPARE(lookup.result(), Strings::englishDefault(Strings::Index::metricQualityDefinition));
}

void StringTableTest::translationReplacesTextsKeyByKey()
{
    // Plain texts resolved before the translation arrives stay cached for the run.
    QCOMPARE(Strings::text(Strings::wifiUnavailable), u"Unavailable"_s);

    QVERIFY(installTranslations(QLocale(QLocale::Esperanto), {QStringLiteral(PELORIN_TEST_TRANSLATIONS)}));
    // QCOMPARE returns from the function when it fails, so the cleanup sits in a scope guard to
    // run on that path too. It finds translators as children of the application object; one with
    // another parent would stay installed.
    const auto removeTranslators = qScopeGuard([] {
        for (auto *translator : QCoreApplication::instance()->findChildren<QTranslator *>())
            QCoreApplication::removeTranslator(translator);
        // Later slots and their tables would otherwise run under whatever default locale this test
        // left behind.
        QLocale::setDefault(QLocale::system());
    });
    QCOMPARE(Strings::text(Strings::wifiUnavailable), u"Unavailable"_s);
    // First read of this key, made after the translator is in place, so it comes back translated,
    // unlike the text above.
    QCOMPARE(Strings::text(Strings::footerQuit), u"Quitter"_s);
    // Patterns must be looked up afresh on each call: unitFormats later expects "Ch 149" from this
    // same key, which a pattern cached here would break.
    QCOMPARE(Strings::format(Strings::wifiChannel, {qint64(36)}), u"Canal 36"_s);
    // A translation puts the placeholders in its own order.
    QCOMPARE(Strings::format(Strings::speedTestServerSummary, {u"Paris, FR"_s, u"Measurement Lab"_s}),
             u"Measurement Lab \u2022 servilo Paris, FR"_s);
    // Its plural forms follow its language's rules, with Qt's %n and our placeholders.
    QCOMPARE(Strings::plural(Strings::channelTrafficBarNetworks, 1, {36, u"-48 dBm"_s, u"-67 dBm"_s}),
             u"1 reto sur kanalo 36 (-48 dBm)"_s);
    // %n takes the 4, and the average comes before the strongest signal, the reverse of the
    // English order.
    QCOMPARE(Strings::plural(Strings::channelTrafficBarNetworks, 4, {36, u"-48 dBm"_s, u"-67 dBm"_s}),
             u"4 retoj sur kanalo 36 (-67 dBm averaĝe, -48 dBm plej forta)"_s);
    // Keys without a translation fall back to English one by one; so does an unfinished one.
    QCOMPARE(Strings::text(Strings::footerSettings), u"Settings"_s);
    QCOMPARE(Strings::format(Strings::unitDb, {qint64(3)}), u"3 dB"_s);
    // A translation with stray placeholders cannot make us read arguments we were not given.
    QCOMPARE(ValueFormat::dBm(-60), u"%s -60   dBm %n%"_s);
}

// Creates a QCoreApplication without a GUI, which the translation test needs for installing and
// finding its translators.
QTEST_GUILESS_MAIN(StringTableTest)
#include "tst_string_table.moc"
