// SPDX-License-Identifier: MIT
// The shipped translations: every key translated with the same placeholders as the English,
// number formats that follow the language when the system chose none, and the panel rendered
// in German offscreen with no English text left where German has its own.
#include "desktop_session.h"
#include "panel_window.h"
#include "preferences_store.h"
#include "string_table.h"
#include "translations.h"
#include "value_format.h"
#include "wifi_monitor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

/**
 * The placeholders a text holds as the substitution reads them, each once and sorted: %1 to %9
 * and the count %n. A translation may reorder them; what it holds decides what it shows.
 */
QStringList placeholders(const QString &text)
{
    static const QRegularExpression pattern(u"%(%|[1-9n])"_s);
    QStringList found;
    for (const auto &match : pattern.globalMatch(text)) {
        const QString placeholder = match.captured();
        if (placeholder != u"%%"_s && !found.contains(placeholder))
            found.append(placeholder);
    }
    found.sort();
    return found;
}

/** The counts a plural text is checked at: enough for the forms of every language Qt knows. */
QList<int> pluralCounts(int from = 0)
{
    QList<int> counts;
    for (int count = from; count <= 130; ++count)
        counts.append(count);
    return counts;
}

/** The languages the build ships, from the names of their .ts files (pelorin_pt_BR.ts: pt_BR). */
QStringList shippedLanguages()
{
    QStringList languages;
    for (const QString &file : QString::fromUtf8(PELORIN_LANGUAGE_TS).split(u',', Qt::SkipEmptyParts))
        languages.append(QFileInfo(file).completeBaseName().mid(qsizetype(sizeof("pelorin_") - 1)));
    return languages;
}

/** Every text an item of the panel shows, with its object path for messages. */
void collectTexts(QQuickItem *item, QStringList &texts)
{
    if (!item || !item->isVisible())
        return;
    const QVariant text = item->property("text");
    if (text.metaType() == QMetaType::fromType<QString>() && !text.toString().isEmpty())
        texts.append(text.toString());
    for (QQuickItem *child : item->childItems())
        collectTexts(child, texts);
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyKeyTranslatedWithTheSamePlaceholders_data()
    {
        QTest::addColumn<QString>("qmFile");
        const QDir shipped(u":/translations"_s);
        const QStringList files = shipped.entryList({u"pelorin_*.qm"_s});
        const QStringList languages = shippedLanguages();
        QVERIFY(languages.contains(u"de"_s));
        // English translates only its plural forms (englishPluralFormsAreTheTables); every other
        // language the build lists is built into the executable.
        for (const QString &language : languages) {
            const QString file = u"pelorin_%1.qm"_s.arg(language);
            QVERIFY2(files.contains(file), qPrintable(file + u" is not built in; built in: "_s + files.join(u", ")));
            QTest::addRow("%s", qPrintable(language)) << shipped.filePath(file);
        }
        QCOMPARE(files.size(), languages.size() + 1);
    }

    void everyKeyTranslatedWithTheSamePlaceholders()
    {
        QFETCH(QString, qmFile);
        QTranslator translator;
        QVERIFY(translator.load(qmFile));
        QStringList untranslated;
        QStringList mismatched;
        for (int index = 0; index < Strings::Index::Count; ++index) {
            const QString key = Strings::key(index);
            // A plural entry is checked in each form the language picks: the form must hold what the
            // English holds for every count it serves. Polish "many" serves 5 and 21; Chinese has one
            // form for all, so it needs the average (%3) that the English leaves out for one network.
            // Counts start at 1: a plural text counts things that exist, none has an entry of its own.
            const bool isPlural = Strings::kind(index) == Strings::Kind::Plural;
            QMap<QString, QList<int>> countsByForm;
            for (int count : isPlural ? pluralCounts(1) : QList<int>{-1}) {
                const QString translated = translator.translate(nullptr, key.toUtf8().constData(), nullptr, count);
                if (translated.isEmpty()) {
                    untranslated.append(count < 0 ? key : u"%1 (for %2)"_s.arg(key).arg(count));
                    break;
                }
                countsByForm[translated].append(count);
            }
            for (auto form = countsByForm.cbegin(); form != countsByForm.cend(); ++form) {
                QStringList english;
                for (int count : form.value())
                    english += placeholders(Strings::englishForm(index, count));
                english.removeDuplicates();
                english.sort();
                if (placeholders(form.key()) != english) {
                    const int count = form.value().constFirst();
                    mismatched.append(u"%1%2 (%3 against %4)"_s.arg(key, count < 0 ? QString() : u" for %1"_s.arg(count),
                                                                    placeholders(form.key()).join(u' '), english.join(u' ')));
                }
            }
        }
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(u"not translated (cmake --build build --target update_translations, then translate): "_s
                            + untranslated.join(u", ")));
        QVERIFY2(mismatched.isEmpty(), qPrintable(u"placeholders differ from the English: "_s + mismatched.join(u"; ")));
    }

    void englishPluralFormsAreTheTables()
    {
        // The English .qm serves Qt's tools; the table serves every English text without it. They agree.
        QTranslator english;
        QVERIFY(english.load(u":/translations/pelorin_en.qm"_s));
        for (int index = 0; index < Strings::Index::Count; ++index) {
            if (Strings::kind(index) != Strings::Kind::Plural)
                continue;
            for (int count : pluralCounts()) {
                QCOMPARE(english.translate(nullptr, Strings::key(index).toUtf8().constData(), nullptr, count),
                         Strings::englishForm(index, count));
            }
        }
    }

    void placeholdersAreReadAsTheSubstitutionReadsThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("reordered reads the same") << u"%2 und %1"_s << QStringList{u"%1"_s, u"%2"_s};
        QTest::addRow("twice counts once") << u"%1 %1"_s << QStringList{u"%1"_s};
        QTest::addRow("the count") << u"%n Netze auf %1"_s << QStringList{u"%1"_s, u"%n"_s};
        QTest::addRow("a literal percent is none") << u"100%% %1"_s << QStringList{u"%1"_s};
        QTest::addRow("printf conversions are not ours") << u"%s %@ %d"_s << QStringList{};
        QTest::addRow("a localised number is not ours") << u"%L1"_s << QStringList{};
        QTest::addRow("one digit only") << u"%10"_s << QStringList{u"%1"_s};
    }

    void placeholdersAreReadAsTheSubstitutionReadsThem()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(placeholders(text), expected);
    }

    void formatsFollowTheTranslationOnlyWhenTheSystemChoseNone_data()
    {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<QString>("translationLanguage");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("time");
        QTest::addRow("C locale, German translation") << QLocale::c() << u"de"_s << u"2,5s"_s << u"94,3 Mbps"_s << u"15:41"_s;
        // A language writes its own units too: a no-break space before them, French megabits, Chinese seconds.
        QTest::addRow("C locale, French translation")
            << QLocale::c() << u"fr"_s << u"2,5\u00a0s"_s << u"94,3\u00a0Mbit/s"_s << u"15:41"_s;
        QTest::addRow("C locale, Polish translation")
            << QLocale::c() << u"pl"_s << u"2,5\u00a0s"_s << u"94,3\u00a0Mb/s"_s << u"15:41"_s;
        QTest::addRow("C locale, Brazilian Portuguese translation")
            << QLocale::c() << u"pt_BR"_s << u"2,5\u00a0s"_s << u"94,3\u00a0Mbps"_s << u"15:41"_s;
        QTest::addRow("C locale, Chinese translation")
            << QLocale::c() << u"zh_CN"_s << u"2.5\u00a0秒"_s << u"94.3\u00a0Mbps"_s << u"15:41"_s;
        QTest::addRow("C locale, no translation") << QLocale::c() << QString() << u"2.5s"_s << u"94.3 Mbps"_s << u"15:41:00"_s;
        // The English file holds only the table's own plural forms: English reads as without it.
        QTest::addRow("C locale, English plural forms") << QLocale::c() << u"en"_s << u"2.5s"_s << u"94.3 Mbps"_s << u"15:41:00"_s;
        QTest::addRow("US formats chosen, German translation")
            << QLocale(QLocale::English, QLocale::UnitedStates) << u"de"_s << u"2.5s"_s << u"94.3 Mbps"_s << u"3:41 PM"_s;
        QTest::addRow("German formats, no translation")
            << QLocale(QLocale::German, QLocale::Germany) << QString() << u"2,5s"_s << u"94,3 Mbps"_s << u"15:41"_s;
    }

    void formatsFollowTheTranslationOnlyWhenTheSystemChoseNone()
    {
        QFETCH(QLocale, system);
        QFETCH(QString, translationLanguage);
        QFETCH(QString, seconds);
        QFETCH(QString, speed);
        QFETCH(QString, time);
        const QLocale locale = formatLocale(system, translationLanguage);
        // The units are the translation's own texts: in place for this row only.
        QTranslator translator;
        if (!translationLanguage.isEmpty()) {
            QVERIFY(translator.load(u":/translations/pelorin_%1.qm"_s.arg(translationLanguage)));
            QCoreApplication::installTranslator(&translator);
        }
        const auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
        QCOMPARE(ValueFormat::secondsLabel(2.5, locale), seconds);
        QCOMPARE(ValueFormat::mbps(94.3, locale), speed);
        QCOMPARE(ValueFormat::shortTime(QDateTime(QDate(2026, 1, 2), QTime(15, 41), Qt::LocalTime), locale), time);
    }

    void panelRendersInGerman()
    {
        // ctest runs this test under LC_ALL=C: a system that chose no formats of its own.
        QCOMPARE(QLocale::system().language(), QLocale::C);
        QVERIFY(installTranslations(QLocale(QLocale::German)));
        QCOMPARE(QLocale().decimalPoint(), u","_s);
        QCOMPARE(ValueFormat::secondsLabel(2.5, QLocale()), u"2,5s"_s);
        QCOMPARE(ValueFormat::mbps(94.3, QLocale()), u"94,3 Mbps"_s);

        DesktopSession session(DesktopSessionOptions{.demo = DemoScenario::Live,
                                                     .preferencesStore = std::make_shared<InMemoryPreferencesStore>()});
        QTRY_COMPARE(session.monitor().snapshot().networkName, u"Demo Network"_s);
        PanelWindow &panel = session.panel();
        panel.show();
        QTest::qWait(900);

        QStringList shown;
        collectTexts(panel.contentView(), shown);
        for (const QString &german : {u"WLAN-Werte"_s, u"Internet-Tempo"_s, u"Kanalbelegung"_s, u"Einstellungen"_s,
                                      u"Beenden"_s, u"Datenrate"_s, u"Qualität"_s, u"IP-Adressen"_s}) {
            QVERIFY2(shown.contains(german), qPrintable(german + u" is not shown; shown: "_s + shown.join(u" | ")));
        }
        // No text of the table shows in English where German has its own words.
        for (int index = 0; index < Strings::Index::Count; ++index) {
            const QString english = Strings::englishDefault(index);
            if (Strings::kind(index) == Strings::Kind::Plain && Strings::textForKey(Strings::key(index)) != english)
                QVERIFY2(!shown.contains(english), qPrintable(u"shown in English: "_s + english));
        }

        const QString screenshots = QDir(QStringLiteral(PELORIN_SCREENSHOT_DIR)).absolutePath();
        QDir().mkpath(screenshots);
        QVERIFY(panel.grabWindow().save(screenshots + u"/panel-german.png"_s));
    }
};

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
