// SPDX-License-Identifier: MIT
#include "panel_palette.h"
#include "view_rules.h"

#include <QTest>

using namespace Qt::StringLiterals;
using ViewRules::LatencyTint;

// Pins down the small pure rules behind the panel: which addresses can be copied, colours for
// latency and paused text, sparkline geometry, refresh progress, chip wrapping, spring constants
// and status words. Inputs go in as plain values and results come back as plain values, so no test
// depends on another or on the clock. Many rows sit exactly on a limit or just beside it, so
// moving a threshold or margin in the rules means revisiting the numbers here.
class ViewRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyableAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("isCopyable");
        QTest::addRow("an address") << u"192.0.2.23"_s << true;
        // White space around the text is ignored, and the same goes for the padded placeholder
        // below.
        QTest::addRow("padded address") << u"  203.0.113.57\n"_s << true;
        QTest::addRow("empty") << QString() << false;
        QTest::addRow("only white space") << u" \t\n"_s << false;
        QTest::addRow("unavailable placeholder") << u"Unavailable"_s << false;
        QTest::addRow("fetching placeholder, padded") << u" Fetching... "_s << false;
        // Placeholders are matched by exact case, and other text that is not blank passes. The
        // rule does not check that the text is a real address.
        QTest::addRow("placeholder in other case is copyable") << u"unavailable"_s << true;
    }
    void copyableAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, isCopyable);
        QCOMPARE(ViewRules::isCopyableAddress(address), isCopyable);
    }

    void latencyTint_data()
    {
        QTest::addColumn<std::optional<double>>("pingMS");
        QTest::addColumn<LatencyTint>("tint");
        QTest::addRow("nothing measured") << std::optional<double>() << LatencyTint::Gray;
        // The tint follows the raw value, not the rounded text: 19.6 is below 20 and stays green
        // although it is shown as 20 ms.
        QTest::addRow("19.6 reads 20 ms but is green") << std::optional(19.6) << LatencyTint::Green;
        // Each limit belongs to the slower band: green ends below 20, orange runs from 20 to below
        // 50, and red starts at 50.
        QTest::addRow("exactly 20 is orange") << std::optional(20.0) << LatencyTint::Orange;
        QTest::addRow("49.9 is orange") << std::optional(49.9) << LatencyTint::Orange;
        QTest::addRow("exactly 50 is red") << std::optional(50.0) << LatencyTint::Red;
        QTest::addRow("zero is green") << std::optional(0.0) << LatencyTint::Green;
    }
    void latencyTint()
    {
        QFETCH(std::optional<double>, pingMS);
        QFETCH(LatencyTint, tint);
        QCOMPARE(ViewRules::latencyTint(pingMS), tint);
    }

    void sparklinePoints_data()
    {
        QTest::addColumn<QList<double>>("samples");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QList<QPointF>>("points");
        // With a margin of 4 at top and bottom, a height of 28 leaves 20 to draw in. The expected
        // y is 4 + (1 - share of the range) * 20, so 450 of 900 gives 4 + 0.5 * 20 = 14. Since y
        // grows downwards, the upper bound lies at 4 and the lower at 24.
        const QSizeF tile(100, 28);
        QTest::addRow("no samples, no points") << QList<double>() << tile << 0.0 << 900.0 << QList<QPointF>();
        // Spreading samples over the width divides by their count minus one, which is zero here,
        // so a single sample needs its own case at x = 0.
        QTest::addRow("one sample sits on the leading edge")
            << QList<double>{450} << tile << 0.0 << 900.0 << QList<QPointF>{{0, 14}};
        QTest::addRow("two samples span the width")
            << QList<double>{0, 900} << tile << 0.0 << 900.0 << QList<QPointF>{{0, 24}, {100, 4}};
        QTest::addRow("lower bound lies 4 above the bottom")
            << QList<double>{-90, -90, -90} << tile << -90.0 << -30.0
            << QList<QPointF>{{0, 24}, {50, 24}, {100, 24}};
        // Clamping works at both ends: 1200 stops at the upper bound, y = 4, and -5 at the lower
        // bound, y = 24.
        QTest::addRow("1200 Mbps is clamped to the top margin")
            << QList<double>{1200, -5} << tile << 0.0 << 900.0 << QList<QPointF>{{0, 4}, {100, 24}};
        // A height of 6 minus both margins would be -2 and turn the curve upside down. With the
        // minimum of 1, the lower bound lies at 4 + 1 = 5 and the upper at 4.
        QTest::addRow("a 6-point chart keeps a drawable height of 1")
            << QList<double>{0, 50} << QSizeF(10, 6) << 0.0 << 50.0 << QList<QPointF>{{0, 5}, {10, 4}};
        // The range of 0.5 is widened to 1, so 0.25 gives 4 + 0.75 * 20 = 19 and 0.5 gives 14.
        // Small jitter thus does not fill the whole height, and equal bounds cannot divide by
        // zero.
        QTest::addRow("a range narrower than one counts as one wide")
            << QList<double>{0.25, 0.5} << tile << 0.0 << 0.5 << QList<QPointF>{{0, 19}, {100, 14}};
    }
    void sparklinePoints()
    {
        QFETCH(QList<double>, samples);
        QFETCH(QSizeF, size);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QList<QPointF>, points);
        const QList<QPointF> actual = ViewRules::sparklinePoints(samples, size, lower, upper);
        // Must come before the loop: a mismatch ends the test here, so at(i) is not called beyond
        // the end of a shorter result.
        QCOMPARE(actual.size(), points.size());
        for (qsizetype i = 0; i < points.size(); ++i) {
            QCOMPARE(actual.at(i).x(), points.at(i).x());
            QCOMPARE(actual.at(i).y(), points.at(i).y());
        }
    }

    // One sample does yield a point, but a line needs two, so the placeholder stays until the
    // second arrives.
    void placeholderBelowTwoPoints()
    {
        QVERIFY(ViewRules::showsSparklinePlaceholder(0));
        QVERIFY(ViewRules::showsSparklinePlaceholder(1));
        QVERIFY(!ViewRules::showsSparklinePlaceholder(2));
    }

    void refreshProgress_data()
    {
        QTest::addColumn<qint64>("elapsedMS");
        QTest::addColumn<double>("interval");
        QTest::addColumn<double>("progress");
        // The column type is qint64 and Qt Test checks the type of the streamed data, so a plain
        // int literal would be rejected.
        QTest::addRow("just sampled") << qint64(0) << 2.5 << 0.0;
        // The interval is in seconds and the elapsed time in milliseconds: 1250 / (2.5 * 1000) =
        // 0.5. The next row would give 3.6 and is capped at 1.
        QTest::addRow("halfway") << qint64(1250) << 2.5 << 0.5;
        QTest::addRow("older than an interval is full") << qint64(9000) << 2.5 << 1.0;
        QTest::addRow("a sample from the future is empty") << qint64(-3000) << 2.5 << 0.0;
        // Without an interval there is nothing to divide by, so the progress is 0 rather than
        // infinite or full.
        QTest::addRow("zero interval stays empty") << qint64(1000) << 0.0 << 0.0;
        QTest::addRow("negative interval stays empty") << qint64(1000) << -1.0 << 0.0;
    }
    void refreshProgress()
    {
        QFETCH(qint64, elapsedMS);
        QFETCH(double, interval);
        QFETCH(double, progress);
        const QDateTime capturedAt = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
        QCOMPARE(ViewRules::refreshProgress(capturedAt.addMSecs(elapsedMS), capturedAt, interval), progress);
    }

    void chipWrapping_data()
    {
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<double>("available");
        QTest::addColumn<bool>("fitsOnOneRow");
        // Three chips with two gaps of 14.
        QTest::addRow("short labels fit") << QList<double>{80, 100, 70} << 368.0 << true;
        // The gaps count towards the width: 100 + 100 + 140 + 2 * 14 = 368, and an exact fit stays
        // on one row. The next row comes to 369 and wraps.
        QTest::addRow("exactly the width fits") << QList<double>{100, 100, 140} << 368.0 << true;
        QTest::addRow("one point more wraps") << QList<double>{100, 100, 141} << 368.0 << false;
        QTest::addRow("a long protocol wraps") << QList<double>{80, 260, 70} << 368.0 << false;
    }
    void chipWrapping()
    {
        QFETCH(QList<double>, widths);
        QFETCH(double, available);
        QFETCH(bool, fitsOnOneRow);
        QCOMPARE(ViewRules::chipsFitOnOneRow(widths, 14, available), fitsOnOneRow);
    }

    void tonesWhilePaused_data()
    {
        using PanelPalette::Appearance;
        QTest::addColumn<int>("rule");
        QTest::addColumn<bool>("isPaused");
        QTest::addColumn<Appearance>("appearance");
        QTest::addColumn<QColor>("color");
        // The switch in tonesWhilePaused repeats these values as 0, 1 and default, so reordering
        // the names here would silently test the wrong tone.
        enum { Primary, Secondary, Quiet };
        const auto rgba = [](double r, double g, double b, double a) { return QColor::fromRgbF(r, g, b, a); };
        QTest::addRow("primary, light") << int(Primary) << false << Appearance::Light << rgba(0, 0, 0, 0.85 * 0.9);
        QTest::addRow("primary, light, paused x0.52") << int(Primary) << true << Appearance::Light << rgba(0, 0, 0, 0.85 * 0.9 * 0.52);
        QTest::addRow("primary, dark, paused x0.52") << int(Primary) << true << Appearance::Dark << rgba(1, 1, 1, 0.85 * 0.9 * 0.52);
        QTest::addRow("secondary, light") << int(Secondary) << false << Appearance::Light << rgba(0, 0, 0, 0.5 * 0.9);
        QTest::addRow("secondary, dark, paused x0.62") << int(Secondary) << true << Appearance::Dark << rgba(1, 1, 1, 0.55 * 0.9 * 0.62);
        QTest::addRow("quiet, light is the secondary tone") << int(Quiet) << false << Appearance::Light << rgba(0, 0, 0, 0.5);
        QTest::addRow("quiet, light, paused") << int(Quiet) << true << Appearance::Light << rgba(0, 0, 0, 0.5 * 0.62);
        // In dark mode the quiet tone takes one of the two opacities passed in, 0.72 while running
        // and 0.4 while paused, with no further factor. In light mode it ignores both and uses
        // 0.5, times 0.62 when paused.
        QTest::addRow("quiet, dark uses the bright opacity") << int(Quiet) << false << Appearance::Dark << rgba(1, 1, 1, 0.72);
        QTest::addRow("quiet, dark, paused uses the dim one") << int(Quiet) << true << Appearance::Dark << rgba(1, 1, 1, 0.4);
    }
    void tonesWhilePaused()
    {
        QFETCH(int, rule);
        QFETCH(bool, isPaused);
        QFETCH(PanelPalette::Appearance, appearance);
        QFETCH(QColor, color);
        QColor actual;
        switch (rule) {
        case 0:
            actual = PanelPalette::primaryTone(0.9, isPaused, appearance);
            break;
        case 1:
            actual = PanelPalette::secondaryTone(0.9, isPaused, appearance);
            break;
        default:
            actual = PanelPalette::quietTone(0.4, 0.72, isPaused, appearance);
        }
        QCOMPARE(actual.rgb(), color.rgb());
        // rgb() leaves out the alpha, so it is checked separately. The tolerance is one step of an
        // 8-bit channel, because QColor stores the alpha as an integer and does not return the
        // product exactly.
        QVERIFY2(qAbs(actual.alphaF() - color.alphaF()) < 1.0 / 255, qPrintable(QString::number(actual.alphaF())));
    }

    void springFollowsPeriodAndBounce()
    {
        // A shorter period pulls harder; a bounce near zero settles without swinging past.
        const auto screen = ViewRules::springMotion(0.32, 0.14);
        const auto tab = ViewRules::springMotion(0.28, 0.1);
        QVERIFY(tab.spring > screen.spring);
        QVERIFY(screen.damping > 0 && screen.damping < 1);
        // Critical damping of the stepped spring: damping^2 == 4 * spring * step (h = 16 ms), without bounce.
        const auto critical = ViewRules::springMotion(0.3, 0.0);
        QVERIFY(qAbs(critical.damping * critical.damping - 4 * critical.spring * 0.016) < 1e-9);
        // A period of zero would mean an infinitely stiff spring, so the rule returns 0 instead of
        // dividing by it.
        QCOMPARE(ViewRules::springMotion(0, 0.1).spring, 0.0);
    }

    void statusWordNamesEveryStatus_data()
    {
        QTest::addColumn<ConnectionStatus>("status");
        QTest::addColumn<QString>("word");
        QTest::addRow("excellent") << ConnectionStatus::Excellent << u"Excellent"_s;
        // The words for good, fair and poor differ from the names of their values, so they cannot
        // be derived from the enum.
        QTest::addRow("good reads Healthy") << ConnectionStatus::Good << u"Healthy"_s;
        QTest::addRow("fair reads Watch it") << ConnectionStatus::Fair << u"Watch it"_s;
        QTest::addRow("poor reads Unstable") << ConnectionStatus::Poor << u"Unstable"_s;
        QTest::addRow("offline") << ConnectionStatus::Offline << u"Offline"_s;
    }
    void statusWordNamesEveryStatus()
    {
        QFETCH(ConnectionStatus, status);
        QFETCH(QString, word);
        QCOMPARE(ViewRules::statusWord(status), word);
    }
};

// Creates no application object at all, so the rules tested here must work without an event loop
// or a display.
QTEST_APPLESS_MAIN(ViewRulesTest)
#include "tst_view_rules.moc"
