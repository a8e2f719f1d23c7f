// SPDX-License-Identifier: MIT
// The fit check: every screen of the panel in one language, light, built as scripts/screenshots
// builds it, with no text of the string table elided or running out of its box. ctest runs it once
// per shipped language (PELORIN_FIT_LANGUAGE; English without). Only what comes from outside,
// network and server names and addresses, may be cut where the panel shows them.
#include "panel_harness.h"
#include "panel_screenshots.h"
#include "settings_screenshots.h"
#include "speed_test_screenshots.h"
#include "string_table.h"
#include "translations.h"

#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

/** Which table entry a shown text comes from: each entry's text in the loaded language as a pattern. */
class KeyFinder
{
public:
    KeyFinder()
    {
        for (int index = 0; index < Strings::Index::Count; ++index) {
            const QString key = Strings::key(index);
            QStringList texts;
            if (Strings::kind(index) == Strings::Kind::Plural) {
                // Each plural form the language has; a count that picks none falls back to the English.
                for (int count : {1, 2, 5, 22}) {
                    const QString form = qtTrId(key.toLatin1().constData(), count);
                    texts.append(form.isEmpty() || form == key ? Strings::englishForm(index, count) : form);
                }
            } else {
                texts.append(Strings::textForKey(key));
            }
            texts.removeDuplicates();
            for (const QString &text : texts)
                m_patterns.append(pattern(key, text));
        }
    }

    struct Found
    {
        QString key;
        /** Whether the entry has placeholders, filled here with what the text shows. */
        bool isFilled = false;
    };

    /**
     * The entry whose text reads as `shown`, the most specific one when several do; no key for none.
     * An entry with hardly any words of its own ("%1s") reads as a text only when it fills in numbers:
     * "Airport Wi-Fi Access" is a network's name, not a number of seconds.
     */
    [[nodiscard]] Found find(const QString &shown) const
    {
        static const QRegularExpression number(u"^[-+\\d.,\\s\u00a0\u202f]+$"_s);
        const Pattern *best = nullptr;
        for (const Pattern &candidate : m_patterns) {
            const QRegularExpressionMatch match = candidate.expression.match(shown);
            if (!match.hasMatch() || (best && candidate.literalLength <= best->literalLength))
                continue;
            bool fillsNumbers = true;
            for (int capture = 1; capture <= match.lastCapturedIndex(); ++capture)
                fillsNumbers = fillsNumbers && number.match(match.captured(capture)).hasMatch();
            if (candidate.literalLength >= 3 || fillsNumbers)
                best = &candidate;
        }
        return best ? Found{best->key, best->placeholderCount > 0} : Found{};
    }

private:
    struct Pattern
    {
        QString key;
        QRegularExpression expression;
        /** How much of the text is the entry's own: "%1: %2" says less than "Updated %1". */
        qsizetype literalLength = 0;
        int placeholderCount = 0;
    };

    static Pattern pattern(const QString &key, const QString &text)
    {
        Pattern made{key, {}, 0};
        QString expression = u"^"_s;
        static const QRegularExpression placeholder(u"%(%|[1-9n])"_s);
        qsizetype from = 0;
        for (const auto &match : placeholder.globalMatch(text)) {
            const QString literal = text.mid(from, match.capturedStart() - from);
            expression += QRegularExpression::escape(literal);
            made.literalLength += literal.size();
            const QString token = match.captured(1);
            made.placeholderCount += token == u"%"_s ? 0 : 1;
            expression += token == u"%"_s ? u"%"_s : token == u"n"_s ? u"\\d+"_s : u"(.*)"_s;
            from = match.capturedEnd();
        }
        const QString rest = text.mid(from);
        expression += QRegularExpression::escape(rest) + u"$"_s;
        made.literalLength += rest.size();
        made.expression = QRegularExpression(expression, QRegularExpression::DotMatchesEverythingOption);
        return made;
    }

    QList<Pattern> m_patterns;
};

double effectiveOpacity(const QQuickItem *item)
{
    double opacity = 1.0;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

/** The first ancestor that clips what its children draw, if any. */
const QQuickItem *clippingAncestor(const QQuickItem *item)
{
    for (const QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (parent->clip())
            return parent;
    }
    return nullptr;
}

/** Where an item sits, by the names of it and its named ancestors: "tile_rate/metricValue". */
QString placeOf(const QQuickItem *item)
{
    QStringList names;
    for (; item && names.size() < 3; item = item->parentItem()) {
        if (!item->objectName().isEmpty())
            names.prepend(item->objectName());
    }
    return names.isEmpty() ? u"an unnamed item"_s : names.join(u'/');
}

/**
 * The places that show a network's name, a server's name or an address, cut at the end when long.
 * A table text filled with such a name there ("Wi-Fi adapter wlx00c0ca9a2b3d not found" as the
 * network's name) is theirs; a table text of its own ("Unavailable") is checked like any other.
 */
bool showsOutsideName(const QQuickItem *item, const KeyFinder::Found &found)
{
    static const QStringList places{u"networkName"_s, u"networkCell"_s, u"serverCell"_s, u"addressText"_s};
    return (found.key.isEmpty() || found.isFilled) && places.contains(item->objectName());
}

/**
 * Every shown text item under `item` whose table text is cut: elided or shrunk out of lines by Qt,
 * wider or taller than its box, or reaching past the part of the window that shows it. One line
 * each: key, text and what is wrong.
 */
void collectCutTexts(const QQuickItem *item, const KeyFinder &keys, QStringList &faults)
{
    if (!item || !item->isVisible() || effectiveOpacity(item) < 0.01)
        return;
    if (item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        const KeyFinder::Found found = text.isEmpty() ? KeyFinder::Found{} : keys.find(text);
        // A text of no entry is a figure, a date or a fixed text of a table: checked all the same.
        const QString key = found.key.isEmpty() ? u"(no entry)"_s : found.key;
        if (!text.isEmpty() && !showsOutsideName(item, found)) {
            const double width = item->width();
            const double height = item->height();
            const double contentWidth = item->property("contentWidth").toDouble();
            const double contentHeight = item->property("contentHeight").toDouble();
            QString fault;
            if (item->property("truncated").toBool())
                fault = u"elided"_s;
            else if (width > 0 && contentWidth > width + 1)
                fault = u"wider than its box (%1 of %2 points)"_s.arg(qCeil(contentWidth)).arg(qFloor(width));
            else if (height > 0 && contentHeight > height + 1)
                fault = u"taller than its box (%1 of %2 points)"_s.arg(qCeil(contentHeight)).arg(qFloor(height));
            else {
                // Past the window's edge, or past a clipping card around it.
                const QRectF shown = item->mapRectToScene(QRectF(0, 0, qMin(width, contentWidth), qMin(height, contentHeight)));
                QRectF bounds(QPointF(0, 0), item->window() ? QSizeF(item->window()->size()) : shown.size());
                if (const QQuickItem *clip = clippingAncestor(item))
                    bounds = bounds.intersected(clip->mapRectToScene(clip->boundingRect()));
                if (shown.left() < bounds.left() - 1 || shown.right() > bounds.right() + 1)
                    fault = u"out of its card (%1 to %2, shown %3 to %4)"_s.arg(qRound(shown.left())).arg(qRound(shown.right()))
                                .arg(qRound(bounds.left())).arg(qRound(bounds.right()));
            }
            if (!fault.isEmpty())
                faults.append(u"%1 \"%2\" %3 (in %4)"_s.arg(key, text, fault, placeOf(item)));
        }
    }
    for (const QQuickItem *child : item->childItems())
        collectCutTexts(child, keys, faults);
}

QString fitLanguage()
{
    return qEnvironmentVariable("PELORIN_FIT_LANGUAGE", u"en"_s);
}

} // namespace

class PanelFitTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void findsCutTableTexts();
    void everyScreenFits_data();
    void everyScreenFits();

private:
    std::unique_ptr<KeyFinder> m_keys;
};

void PanelFitTest::initTestCase()
{
    const QString language = fitLanguage();
    if (language != u"en"_s) {
        QVERIFY2(installTranslations(QLocale(language)), qPrintable(u"no translation for "_s + language));
        QCOMPARE(QLocale(language).name().left(2), language.left(2));
    }
    // Numbers as the language writes them, whatever the machine running the check chose.
    QLocale::setDefault(QLocale(language));
    m_keys = std::make_unique<KeyFinder>();
}

void PanelFitTest::findsCutTableTexts()
{
    // A small scene: table texts and a figure in boxes too small, one that fits; a network name and a
    // table text filled with an adapter name, cut where names are; a table text of its own cut there.
    const QString updated = Strings::formatForKey(u"footer.updatedAt"_s, {u"15:41"_s});
    const QString quit = Strings::textForKey(u"footer.quit"_s);
    const QString adapterMissing = Strings::formatForKey(u"wifi.adapterNotFound"_s, {u"wlx00c0ca9a2b3d"_s});
    const QString unavailable = Strings::textForKey(u"wifi.unavailable"_s);
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData(QStringLiteral(R"(
        import QtQuick
        Item {
            width: 200; height: 200
            property string updated; property string quit; property string adapterMissing; property string unavailable
            Column {
                Text { text: updated; width: 10; elide: Text.ElideRight }
                Text { text: updated; width: 10 }
                Text { text: quit; width: 80; height: 4; wrapMode: Text.Wrap }
                Text { text: quit }
                Text { objectName: "networkCell"; text: "Airport Free Wi-Fi Guest Access"; width: 10; elide: Text.ElideRight }
                Text { text: "291.0"; width: 4 }
                Text { objectName: "networkName"; text: adapterMissing; width: 10; elide: Text.ElideRight }
                Text { objectName: "networkCell"; text: unavailable; width: 10; elide: Text.ElideRight }
                Item { width: 30; height: 20; clip: true; Text { text: updated } }
                Text { x: 190; text: quit }
            }
        })").toUtf8(), QUrl(u"fixture.qml"_s));
    std::unique_ptr<QObject> created(component.createWithInitialProperties(
        {{u"updated"_s, updated}, {u"quit"_s, quit}, {u"adapterMissing"_s, adapterMissing}, {u"unavailable"_s, unavailable}}));
    auto *root = qobject_cast<QQuickItem *>(created.get());
    QVERIFY2(root, qPrintable(component.errorString()));
    root->setParentItem(view.contentItem());
    view.resize(200, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QStringList faults;
    collectCutTexts(view.contentItem(), *m_keys, faults);
    const QStringList expected{u"footer.updatedAt \"%1\" elided"_s.arg(updated),
                               u"footer.updatedAt \"%1\" wider than its box"_s.arg(updated),
                               u"footer.quit \"%1\" taller than its box"_s.arg(quit),
                               u"(no entry) \"291.0\" wider than its box"_s,
                               u"wifi.unavailable \"%1\" elided"_s.arg(unavailable),
                               u"footer.updatedAt \"%1\" out of its card"_s.arg(updated),
                               u"footer.quit \"%1\" out of its card"_s.arg(quit)};
    QCOMPARE(faults.size(), expected.size());
    for (qsizetype at = 0; at < expected.size(); ++at)
        QVERIFY2(faults.at(at).startsWith(expected.at(at)), qPrintable(faults.at(at) + u"; expected "_s + expected.at(at)));
}

void PanelFitTest::everyScreenFits_data()
{
    QTest::addColumn<int>("screens");
    QTest::addRow("dashboard") << 0;
    QTest::addRow("channel traffic") << 1;
    QTest::addRow("settings") << 2;
    QTest::addRow("internet speed") << 3;
}

void PanelFitTest::everyScreenFits()
{
    QFETCH(int, screens);
    const QString language = fitLanguage();
    QStringList faults;
    int screenCount = 0;
    QElapsedTimer clock;
    clock.start();
    // Layout is done once the panel has run briefly; the colours need not settle for a check of sizes.
    const PictureSink sink{.isLightAndMonitoringOnly = true, .settleMS = 250,
                           .take = [&](PanelHarness &panel, const QString &fileName) {
                               ++screenCount;
                               QString screen = fileName;
                               screen.remove(u"-light-enabled.png"_s).remove(u"-light.png"_s);
                               QStringList found;
                               collectCutTexts(panel.view.contentItem(), *m_keys, found);
                               for (const QString &fault : found)
                                   faults.append(u"%1, %2: %3"_s.arg(language, screen, fault));
                               return true;
                           }};
    bool isComplete = false;
    switch (screens) {
    case 0: isComplete = renderDashboardScreenshots(sink); break;
    case 1: isComplete = renderChannelTrafficScreenshots(sink); break;
    case 2: isComplete = renderSettingsScreenshots(sink); break;
    default: isComplete = renderSpeedTestScreenshots(sink); break;
    }
    qInfo("%s: %d screens in %lld ms", qPrintable(language), screenCount, static_cast<long long>(clock.elapsed()));
    QVERIFY2(isComplete, "a screen could not be built");
    QVERIFY(screenCount > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(u"\n"_s + faults.join(u'\n')));
}

QTEST_MAIN(PanelFitTest)
#include "tst_panel_fit.moc"
