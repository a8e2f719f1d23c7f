// SPDX-License-Identifier: MIT
// Every QML file of the panel's module, read from the module itself: it compiles, every text key it
// names is in the string table, and it names theme colours instead of writing its own.
#include "panel_loader.h"
#include "string_table.h"
#include "symbols.h"

#include <QDirIterator>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks the QML files held in the resource directory ":/qt/qml/Pelorin" and what PanelViews
// returns to QML that asks it for texts. The directory listing becomes one test row per file, and
// each row's test then compiles that file or searches its source with a regular expression. The
// remaining tests feed sample lines to the colour pattern or build small inline components. One
// engine serves every test that compiles QML, so initTestCase has to prepare it before they run.
const QString moduleDirectory = u":/qt/qml/Pelorin"_s;

// Lists the directory itself without descending into subdirectories. Sorting keeps the order of
// the test rows the same from run to run.
QStringList moduleFiles()
{
    QStringList files;
    QDirIterator iterator(moduleDirectory, {u"*.qml"_s}, QDir::Files);
    while (iterator.hasNext())
        files.append(iterator.next());
    files.sort();
    return files;
}

QString contentsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

/** "2: text" for each line of `text` that `pattern` matches somewhere. */
QStringList matchingLines(const QString &text, const QRegularExpression &pattern)
{
    QStringList lines;
    const QStringList all = text.split(u'\n');
    for (qsizetype i = 0; i < all.size(); ++i) {
        // The number is filled in before the text, so a "%1" standing in the QML line itself is
        // not taken for a placeholder.
        if (pattern.match(all[i]).hasMatch())
            lines.append(u"%1: %2"_s.arg(i + 1).arg(all[i].trimmed()));
    }
    return lines;
}

/** A colour written out: "#rrggbb", Qt.rgba(...) and its kin, or a colour name given to a colour property. */
const QRegularExpression &colourLiteral()
{
    // Three alternatives: a quoted hex value, a call to a Qt colour function, or a quoted name
    // after a property ending in "color", "Color" or "tint". The lookahead includes the closing
    // quote, so exactly "transparent" is let through while a longer name that starts with it still
    // counts.
    static const QRegularExpression pattern(
        u"\"#[0-9A-Fa-f]{3,8}\"|Qt\\.(rgba|hsla|hsva|color|lighter|darker|tint)\\("
        "|(?:[cC]olor|tint)\\s*:\\s*\"(?!transparent\")[A-Za-z]+\""_s);
    return pattern;
}

/** One row per QML file of the module, named after the file. */
void addFileRows(bool includeTheme)
{
    QTest::addColumn<QString>("path");
    for (const QString &path : moduleFiles()) {
        // The slash makes this an exact file name: only Theme.qml can be left out, not a file
        // whose name merely ends that way. The row name is the part after the last slash.
        if (includeTheme || !path.endsWith(u"/Theme.qml"_s))
            QTest::addRow("%s", qPrintable(path.section(u'/', -1))) << path;
    }
}

/** Lines kept by the message handler below. */
QStringList &capturedWarnings()
{
    // A message handler is a plain function and can carry no state of its own, so the list is
    // static. It outlives a test, which is why its user clears it first.
    static QStringList warnings;
    return warnings;
}

// Keeps warnings of the category "pelorin.ui" and drops every other message while it is installed;
// nothing is passed on to the previous handler.
void captureWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && QLatin1StringView(context.category) == "pelorin.ui"_L1)
        capturedWarnings().append(message);
}

} // namespace

class PanelModuleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        preparePanelEngine(m_engine);
        // Guards the tests below: if the listing came back empty, they would have no files to
        // check.
        QVERIFY2(moduleFiles().size() > 20, qPrintable(moduleFiles().join(u", "_s)));
    }

    void everyFileCompiles_data() { addFileRows(true); }
    void everyFileCompiles()
    {
        QFETCH(QString, path);
        // Prefixing "qrc" turns ":/qt/qml/Pelorin/X.qml" into the URL "qrc:/qt/qml/Pelorin/X.qml".
        // The file is compiled but not instantiated, so it needs no property values.
        QQmlComponent component(&m_engine, QUrl(u"qrc"_s + path));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    void everyTextKeyIsInTheTable_data() { addFileRows(true); }
    void everyTextKeyIsInTheTable()
    {
        QFETCH(QString, path);
        // A dotted lower-camel literal is a text key, unless it names a symbol ("chevron.left").
        static const QRegularExpression dottedLiteral(u"[\"']([a-z][A-Za-z0-9]*(?:\\.[A-Za-z0-9]+)+)[\"']"_s);
        QStringList unknown;
        // The whole literal between the quotes must fit: 'footer.quit' is picked up, while
        // "Theme.qml" (capital first) and "2.5" (digit first) are not. Unknown keys are collected
        // rather than failed one by one, so a single run names them all.
        for (const auto &match : dottedLiteral.globalMatch(contentsOf(path))) {
            const QString literal = match.captured(1);
            const bool isSymbol = !Symbols::sourceOf(literal).resourcePath.isEmpty();
            if (!isSymbol && !Strings::hasKey(literal))
                unknown.append(literal);
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(u"unknown text keys: "_s + unknown.join(u", "_s)));
    }

    void viewsTakeTheirColoursFromTheTheme_data() { addFileRows(false); }
    void viewsTakeTheirColoursFromTheTheme()
    {
        QFETCH(QString, path);
        const QStringList lines = matchingLines(contentsOf(path), colourLiteral());
        QVERIFY2(lines.isEmpty(), qPrintable(u"colour written in a view instead of a Theme role:\n"_s + lines.join(u'\n')));
    }

    void colourPatternTellsLiteralsFromRoles_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isColourLiteral");
        QTest::addRow("hex colour") << u"color: \"#2b2f38\""_s << true;
        QTest::addRow("rgba") << u"border.color: Qt.rgba(1, 1, 1, 0.12)"_s << true;
        QTest::addRow("named colour") << u"tint: \"black\""_s << true;
        QTest::addRow("transparent is no colour") << u"color: \"transparent\""_s << false;
        // No quotes and no "Qt." prefix, so none of the three alternatives applies.
        QTest::addRow("a theme role") << u"color: Theme.system(SystemColor.Green)"_s << false;
    }
    void colourPatternTellsLiteralsFromRoles()
    {
        // The file check above would pass on anything if its pattern matched nothing.
        QFETCH(QString, line);
        QFETCH(bool, isColourLiteral);
        QCOMPARE(colourLiteral().match(line).hasMatch(), isColourLiteral);
    }

    void anUnknownKeyShowsItselfAndWarnsOnce()
    {
        capturedWarnings().clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
        QQmlComponent component(&m_engine);
        // The bindings are evaluated when the object is created, so the handler has to be in place
        // before create().
        component.setData(R"(
            import QtQml
            import Pelorin
            QtObject {
                property string first: PanelViews.text("footer.quitt")
                property string again: PanelViews.text("footer.quitt")
                property string formatted: PanelViews.format("footer.updatedAtt", ["9:41"])
                property string known: PanelViews.text("footer.quit")
            }
        )", QUrl(u"file:///pelorin-test/texts.qml"_s));
        std::unique_ptr<QObject> object(component.create());
        // Restored before the first check, because a failing QVERIFY2 returns at once and would
        // leave the capturing handler installed.
        qInstallMessageHandler(previous);
        QVERIFY2(object, qPrintable(component.errorString()));

        QCOMPARE(object->property("first").toString(), u"footer.quitt"_s);
        QCOMPARE(object->property("known").toString(), u"Quit"_s);
        // Three lookups fail but they name two keys, so two warnings are due: the repeated
        // "footer.quitt" adds none, and the known key adds none.
        QCOMPARE(capturedWarnings().size(), 2);
        QVERIFY(capturedWarnings().at(0).contains(u"footer.quitt"_s));
        QVERIFY(capturedWarnings().at(1).contains(u"footer.updatedAtt"_s));
    }

    void viewsAskForTextsWithCountsAndArguments_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // A count of 1 picks the singular form, which uses the channel and the first signal and
        // leaves the third argument out.
        QTest::addRow("one network") << u"PanelViews.plural('channelTraffic.bar.networks', 1, ['36', '-48 dBm', '-48 dBm'])"_s
                                     << u"Channel 36: 1 network, signal -48 dBm"_s;
        // The channel is a script number here, not a string, and must read the same way.
        QTest::addRow("numbers from script") << u"PanelViews.plural('channelTraffic.bar.networks', 3, [6, '-48 dBm', '-67 dBm'])"_s
                                             << u"Channel 6: 3 networks, strongest -48 dBm, average -67 dBm"_s;
        // Without arguments the placeholders become empty, leaving the text around them in place.
        QTest::addRow("count alone") << u"PanelViews.plural('channelTraffic.bar.networks', 2)"_s
                                     << u"Channel : 2 networks, strongest , average "_s;
        QTest::addRow("format") << u"PanelViews.format('speedTest.serverSummary', ['Paris, FR', 'Measurement Lab'])"_s
                                << u"Server: Paris, FR \u2022 Measurement Lab"_s;
    }
    void viewsAskForTextsWithCountsAndArguments()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QQmlComponent component(&m_engine);
        // The expression is pasted into the QML source as it stands.
        component.setData(u"import QtQml\nimport Pelorin\nQtObject { property string shown: %1 }"_s.arg(expression).toUtf8(),
                          QUrl(u"file:///pelorin-test/counts.qml"_s));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("shown").toString(), expected);
    }

private:
    QQmlEngine m_engine;
};

QTEST_MAIN(PanelModuleTest)
#include "tst_panel_module.moc"
