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
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

/** The placeholders of a text in order, as the substitution reads them: %@ text, %d integer. */
QStringList placeholders(const QString &text)
{
    static const QRegularExpression pattern(u"%(%|@|l{0,2}[di]|.?)"_s);
    QStringList found;
    for (const auto &match : pattern.globalMatch(text)) {
        const QString conversion = match.captured(1);
        if (conversion == u"%"_s)
            continue;
        if (conversion == u"@"_s)
            found.append(u"%@"_s);
        else if (conversion.endsWith(u'd') || conversion.endsWith(u'i'))
            found.append(u"%d"_s);
        else
            found.append(u'%' + conversion);
    }
    return found;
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
        QVERIFY2(files.contains(u"pelorin_de.qm"_s), qPrintable(files.join(u", ")));
        for (const QString &file : files)
            QTest::addRow("%s", qPrintable(file)) << shipped.filePath(file);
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
            const QString translated = translator.translate(nullptr, key.toUtf8().constData());
            if (translated.isEmpty()) {
                untranslated.append(key);
                continue;
            }
            const QStringList english = placeholders(Strings::englishDefault(index));
            if (placeholders(translated) != english)
                mismatched.append(u"%1 (%2 against %3)"_s.arg(key, placeholders(translated).join(u' '), english.join(u' ')));
        }
        QVERIFY2(untranslated.isEmpty(),
                 qPrintable(u"not translated (run scripts/update-translations, then translate): "_s + untranslated.join(u", ")));
        QVERIFY2(mismatched.isEmpty(), qPrintable(u"placeholders differ from the English: "_s + mismatched.join(u"; ")));
    }

    void placeholdersAreReadAsTheSubstitutionReadsThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("text and integer in order") << u"%@ und %d"_s << QStringList{u"%@"_s, u"%d"_s};
        QTest::addRow("long integer forms are integers") << u"%ld %lld %i"_s << QStringList{u"%d"_s, u"%d"_s, u"%d"_s};
        QTest::addRow("a literal percent is none") << u"100%% %@"_s << QStringList{u"%@"_s};
        QTest::addRow("a printf text conversion is not ours") << u"%s"_s << QStringList{u"%s"_s};
        QTest::addRow("order matters") << u"%d %@"_s << QStringList{u"%d"_s, u"%@"_s};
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
        QTest::addRow("C locale, German translation") << QLocale::c() << u"de"_s << u"2,5s"_s << u"94,3 Mbps"_s;
        QTest::addRow("C locale, no translation") << QLocale::c() << QString() << u"2.5s"_s << u"94.3 Mbps"_s;
        QTest::addRow("US formats chosen, German translation")
            << QLocale(QLocale::English, QLocale::UnitedStates) << u"de"_s << u"2.5s"_s << u"94.3 Mbps"_s;
        QTest::addRow("German formats, no translation")
            << QLocale(QLocale::German, QLocale::Germany) << QString() << u"2,5s"_s << u"94,3 Mbps"_s;
    }

    void formatsFollowTheTranslationOnlyWhenTheSystemChoseNone()
    {
        QFETCH(QLocale, system);
        QFETCH(QString, translationLanguage);
        QFETCH(QString, seconds);
        QFETCH(QString, speed);
        const QLocale locale = formatLocale(system, translationLanguage);
        QCOMPARE(ValueFormat::secondsLabel(2.5, locale), seconds);
        QCOMPARE(ValueFormat::mbps(94.3, locale), speed);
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
