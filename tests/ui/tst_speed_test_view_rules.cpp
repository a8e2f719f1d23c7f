// SPDX-License-Identifier: MIT
// What the Internet Speed tab shows for each state of the monitor, as values.
#include "speed_test_view_rules.h"
#include "value_format.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using Phase = SpeedTestProgress::Phase;
using SpeedTestViewRules::TestNowView;

namespace {

// Checks the texts and flags that the view rules derive from the state of a speed test, without
// building a widget. The _data slots hold inputs and expected values as rows; Qt Test finds them
// by name and runs the matching slot once per row, so the two must be renamed together. The
// helpers below build servers, snapshots and running states around one fixed server name, which is
// why Amsterdam recurs in the expected texts. The locales are fixed and passed in, so number and
// date formats do not follow the machine, while times of day still follow its time zone.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

// Takes the city before the country, while the initializer names the country first, because
// designated initializers must follow the order in which the members are declared. The urls stay
// empty: the labels are built from the place or the machine name.
MLabServer server(const QString &machine, std::optional<QString> city, std::optional<QString> country)
{
    return MLabServer{.machine = machine, .location = MLabLocation{.country = country, .city = city}, .urls = {}};
}

// Sets nothing but the server in an option, so the label tests depend on the server list alone. An
// empty list stays empty, which the last row of serverLabel_data needs.
QList<SpeedTestServerOption> options(const QList<MLabServer> &servers)
{
    QList<SpeedTestServerOption> list;
    for (const MLabServer &server : servers)
        list.append(SpeedTestServerOption{.server = server});
    return list;
}

// The server and provider are the same for all snapshots, so a test varies just the rates, the
// network name and the time. The default time is in UTC; a test that expects a time of day has to
// convert it to local time first.
SpeedTestSnapshot snapshot(double downloadMbps, double uploadMbps, std::optional<QString> networkName,
                           const QDateTime &testedAt = QDateTime(QDate(2026, 3, 14), QTime(15, 41), Qt::UTC))
{
    return SpeedTestSnapshot{.testedAt = testedAt, .downloadMbps = downloadMbps, .uploadMbps = uploadMbps,
                             .serverName = u"Amsterdam, NL"_s, .providerName = u"Measurement Lab"_s,
                             .networkName = std::move(networkName)};
}

// An empty rate means that nothing has been reported yet, which is not the same input as a
// reported 0. Leaving out the name gives a named server, so a row about an unnamed one must pass
// std::nullopt explicitly.
SpeedTestStatus running(Phase phase, std::optional<double> down, std::optional<double> up,
                        std::optional<QString> name = u"Amsterdam, NL"_s)
{
    return SpeedTestStatus::running(
        SpeedTestProgress{.phase = phase, .downloadMbps = down, .uploadMbps = up, .serverName = std::move(name)});
}

} // namespace

class SpeedTestViewRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatMbps_data()
    {
        QTest::addColumn<double>("mbps");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        // addRow reads its first argument as a printf format, so a percent sign in a row name
        // would have to be doubled.
        QTest::addRow("one fraction digit") << 94.26 << english << u"94.3 Mbps"_s;
        QTest::addRow("decimal comma in German") << 94.26 << german << u"94,3 Mbps"_s;
        QTest::addRow("zero keeps its digit") << 0.0 << english << u"0.0 Mbps"_s;
        QTest::addRow("whole number gains .0") << 500.0 << english << u"500.0 Mbps"_s;
        // Rounding to one digit carries over: 9.96 becomes 10.0 and gains a digit before the
        // point.
        QTest::addRow("rounds up into the next unit") << 9.96 << english << u"10.0 Mbps"_s;
        // 1234.56 rounds to 1234.6 and is long enough to need a group separator. English and
        // German swap the roles of comma and point, so this row and the next catch a format that
        // ignores the locale.
        QTest::addRow("grouping in English") << 1234.56 << english << u"1,234.6 Mbps"_s;
        QTest::addRow("grouping in German") << 1234.56 << german << u"1.234,6 Mbps"_s;
        // -0.01 rounds to zero at one digit, but a floating-point zero can keep its sign and would
        // then print as -0.0.
        QTest::addRow("a hair below zero is no minus zero") << -0.01 << english << u"0.0 Mbps"_s;
    }
    void formatMbps()
    {
        QFETCH(double, mbps);
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QCOMPARE(SpeedTestViewRules::formatMbps(mbps, locale), text);
    }

    void serverLabel_data()
    {
        QTest::addColumn<std::optional<QString>>("preferred");
        QTest::addColumn<QList<MLabServer>>("servers");
        QTest::addColumn<QString>("label");
        // The last server has neither city nor country, so its label can come from nothing but the
        // machine name.
        const QList<MLabServer> listed{server(u"mlab1-ams01"_s, u"Amsterdam"_s, u"NL"_s),
                                       server(u"mlab1-fra02"_s, u"Frankfurt"_s, u"DE"_s),
                                       server(u"mlab3-par01"_s, std::nullopt, std::nullopt)};
        // The shared fallback for three cases: no preference, a preference that is not in the
        // list, and an empty list.
        const QString nearest = u"the nearest M-Lab server"_s;
        QTest::addRow("nothing preferred") << std::optional<QString>() << listed << nearest;
        QTest::addRow("preferred and listed") << std::optional(u"mlab1-fra02"_s) << listed << u"Frankfurt, DE"_s;
        QTest::addRow("listed without a place: its machine") << std::optional(u"mlab3-par01"_s) << listed << u"mlab3-par01"_s;
        // A preferred machine can drop out of the list. The label then falls back instead of
        // showing the bare machine name, which is kept for servers that are listed without a
        // place.
        QTest::addRow("preferred but no longer listed") << std::optional(u"mlab2-lis01"_s) << listed << nearest;
        QTest::addRow("preferred, empty list") << std::optional(u"mlab1-ams01"_s) << QList<MLabServer>() << nearest;
    }
    void serverLabel()
    {
        QFETCH(std::optional<QString>, preferred);
        QFETCH(QList<MLabServer>, servers);
        QFETCH(QString, label);
        QCOMPARE(SpeedTestViewRules::speedTestServerLabel(preferred, options(servers)), label);
    }

    void testNow_data()
    {
        QTest::addColumn<SpeedTestStatus>("status");
        QTest::addColumn<TestNowView>("view");
        const QString run = u"Run Test"_s;
        const QString testing = u"Testing..."_s;

        // Members left out of a TestNowView keep that type's defaults, here and in the rows below.
        // Changing a default therefore changes the expectation along with the result, and such a
        // change can pass unnoticed.
        QTest::addRow("nothing run yet: only the button")
            << SpeedTestStatus::idle() << TestNowView{.runButtonLabel = run};
        // The tiles appear as soon as a run starts, before there is any rate, so both read -- and
        // the button is disabled from this phase on.
        QTest::addRow("locating: no figures yet")
            << running(Phase::Locating, std::nullopt, std::nullopt, std::nullopt)
            << TestNowView{.subtitle = u"Finding server"_s, .runButtonLabel = testing, .isRunButtonEnabled = false,
                           .showsSpeedTiles = true, .downloadText = u"--"_s, .uploadText = u"--"_s,
                           .progressMessage = u"Choosing the nearest M-Lab server."_s};
        QTest::addRow("download, server not named yet")
            << running(Phase::Download, std::nullopt, std::nullopt, std::nullopt)
            << TestNowView{.subtitle = u"Download test"_s, .runButtonLabel = testing, .isRunButtonEnabled = false,
                           .showsSpeedTiles = true, .downloadText = u"--"_s, .uploadText = u"--"_s,
                           .progressMessage = u"Downloading from the selected M-Lab server."_s};
        // During a run a 0 counts as no figure yet. The completed row further down expects 0.0
        // Mbps for the same rate, because there the 0 is a result.
        QTest::addRow("download, a first report of 0 still reads --")
            << running(Phase::Download, 0.0, std::nullopt)
            << TestNowView{.subtitle = u"Download test"_s, .runButtonLabel = testing, .isRunButtonEnabled = false,
                           .showsSpeedTiles = true, .downloadText = u"--"_s, .uploadText = u"--"_s,
                           .progressMessage = u"Downloading from Amsterdam, NL."_s};
        QTest::addRow("download, measuring")
            << running(Phase::Download, 94.26, std::nullopt)
            << TestNowView{.subtitle = u"Download test"_s, .runButtonLabel = testing, .isRunButtonEnabled = false,
                           .showsSpeedTiles = true, .downloadText = u"94.3 Mbps"_s, .uploadText = u"--"_s,
                           .progressMessage = u"Downloading from Amsterdam, NL."_s};
        // The upload phase has no rate of its own yet, but the finished download must not fall
        // back to --.
        QTest::addRow("upload starts: the download figure stays")
            << running(Phase::Upload, 94.26, std::nullopt)
            << TestNowView{.subtitle = u"Upload test"_s, .runButtonLabel = testing, .isRunButtonEnabled = false,
                           .showsSpeedTiles = true, .downloadText = u"94.3 Mbps"_s, .uploadText = u"--"_s,
                           .progressMessage = u"Uploading to Amsterdam, NL."_s};
        QTest::addRow("upload, measuring")
            << running(Phase::Upload, 94.26, 21.04)
            << TestNowView{.subtitle = u"Upload test"_s, .runButtonLabel = testing, .isRunButtonEnabled = false,
                           .showsSpeedTiles = true, .downloadText = u"94.3 Mbps"_s, .uploadText = u"21.0 Mbps"_s,
                           .progressMessage = u"Uploading to Amsterdam, NL."_s};
        QTest::addRow("upload, server not named")
            << running(Phase::Upload, 94.26, 21.04, std::nullopt)
            << TestNowView{.subtitle = u"Upload test"_s, .runButtonLabel = testing, .isRunButtonEnabled = false,
                           .showsSpeedTiles = true, .downloadText = u"94.3 Mbps"_s, .uploadText = u"21.0 Mbps"_s,
                           .progressMessage = u"Uploading to the selected M-Lab server."_s};
        // Kept in a variable because both the status and the expected subtitle need its testedAt.
        // The expected time goes through ValueFormat::shortTime, so the row holds in whatever time
        // zone the test runs.
        const SpeedTestSnapshot zeroDownload = snapshot(0, 12.34, u"Harbour View"_s);
        QTest::addRow("completed with a download of 0: 0.0, not --")
            << SpeedTestStatus::completed(zeroDownload)
            << TestNowView{.subtitle = u"Last run %1 using Amsterdam, NL."_s.arg(ValueFormat::shortTime(zeroDownload.testedAt, english)),
                           .runButtonLabel = u"Run Again"_s, .showsSpeedTiles = true, .downloadText = u"0.0 Mbps"_s,
                           .uploadText = u"12.3 Mbps"_s, .serverSummary = u"Server: Amsterdam, NL \u2022 Measurement Lab"_s};
        // The reason is shown word for word in its own field, while the subtitle is a fixed
        // sentence. The button returns to Run Test, not Run Again, which belongs to a completed
        // run.
        QTest::addRow("failed: subtitle, red message, Run Test")
            << SpeedTestStatus::failed(u"The M-Lab speed test timed out."_s)
            << TestNowView{.subtitle = u"The speed test could not be completed."_s, .runButtonLabel = run,
                           .failureMessage = u"The M-Lab speed test timed out."_s};
    }
    // Compares the texts one by one first, since a failing QCOMPARE prints both strings. The
    // comparison of the whole view comes last and covers the flags for the button and the tiles,
    // but can only report that something differs.
    void testNow()
    {
        QFETCH(SpeedTestStatus, status);
        QFETCH(TestNowView, view);
        const TestNowView shown = SpeedTestViewRules::testNowView(status, english);
        QCOMPARE(shown.subtitle, view.subtitle);
        QCOMPARE(shown.runButtonLabel, view.runButtonLabel);
        QCOMPARE(shown.downloadText, view.downloadText);
        QCOMPARE(shown.uploadText, view.uploadText);
        QCOMPARE(shown.progressMessage, view.progressMessage);
        QCOMPARE(shown.serverSummary, view.serverSummary);
        QCOMPARE(shown.failureMessage, view.failureMessage);
        QVERIFY(shown == view);
    }

    // Uses the German locale because its time has a colon and its date has points, so a date that
    // slipped into the subtitle can be told from the time.
    void completedSubtitleShowsTheTimeOfDayOnly()
    {
        const SpeedTestSnapshot tested = snapshot(94.3, 21, std::nullopt);
        const QString subtitle = SpeedTestViewRules::testNowView(SpeedTestStatus::completed(tested), german).subtitle;
        // Spelled out by hand rather than taken from ValueFormat, so this test also notices a
        // change in that helper's format.
        const QString time = tested.testedAt.toLocalTime().toString(u"HH:mm"_s);
        QCOMPARE(subtitle, u"Last run %1 using Amsterdam, NL."_s.arg(time));
        // "2026" would betray a full year and "14." a German day of the month. A time such as
        // 14:41 does not trip the second check, because a colon follows its hour.
        QVERIFY2(!subtitle.contains(u"2026"_s) && !subtitle.contains(u"14."_s), qPrintable(subtitle));
    }

    void historyRows_data()
    {
        QTest::addColumn<QList<SpeedTestSnapshot>>("history");
        QTest::addColumn<QStringList>("networks");
        QTest::addColumn<QStringList>("downloads");
        const QDateTime earlier(QDate(2026, 3, 13), QTime(9, 5), Qt::UTC);
        const QDateTime later(QDate(2026, 3, 14), QTime(15, 41), Qt::UTC);
        QTest::addRow("empty") << QList<SpeedTestSnapshot>() << QStringList() << QStringList();
        // The history goes in oldest first and must come out reversed. Names and rates are both
        // listed, so a row that mixed two snapshots would fail.
        QTest::addRow("newest first")
            << QList{snapshot(80, 20, u"Harbour View"_s, earlier), snapshot(94.26, 21, u"Office"_s, later)}
            << QStringList{u"Office"_s, u"Harbour View"_s} << QStringList{u"94.3 Mbps"_s, u"80.0 Mbps"_s};
        QTest::addRow("no network name reads Unavailable")
            << QList{snapshot(0, 20, std::nullopt)} << QStringList{u"Unavailable"_s} << QStringList{u"0.0 Mbps"_s};
        // This optional holds a value, an empty string, so a check for a missing value alone would
        // leave the cell blank.
        QTest::addRow("an empty network name reads Unavailable too")
            << QList{snapshot(50, 20, QString())} << QStringList{u"Unavailable"_s} << QStringList{u"50.0 Mbps"_s};
    }
    void historyRows()
    {
        QFETCH(QList<SpeedTestSnapshot>, history);
        QFETCH(QStringList, networks);
        QFETCH(QStringList, downloads);
        const QList<SpeedTestViewRules::HistoryRow> rows = SpeedTestViewRules::historyRows(history, english);
        QStringList shownNetworks, shownDownloads;
        // With an empty history the loop body does not run, so the two list comparisons after it
        // are what verify that no rows came back. They also check the number and order of rows in
        // the other cases.
        for (const auto &row : rows) {
            shownNetworks.append(row.networkText);
            shownDownloads.append(row.downloadText);
            QCOMPARE(row.serverToolTip, u"Test server: Amsterdam, NL"_s);
            QCOMPARE(row.serverName, u"Amsterdam, NL"_s);
            // The cell holds a numeric date and a short time; the tooltip the full date and time.
            QVERIFY2(row.dateText.contains(u"/26"_s) && !row.dateText.contains(u"March"_s), qPrintable(row.dateText));
            QVERIFY2(row.dateToolTip.contains(u"March"_s) && row.dateToolTip.contains(u"2026"_s),
                     qPrintable(row.dateToolTip));
        }
        QCOMPARE(shownNetworks, networks);
        QCOMPARE(shownDownloads, downloads);
    }

    void historyDates_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("date");
        QTest::addRow("English: its numeric short date") << english << u"3/14/26"_s;
        QTest::addRow("German: its numeric short date") << german << u"14.03.26"_s;
        // The C locale writes its short date with a month name, which would break the numeric
        // column, so the rule switches to year-month-day.
        QTest::addRow("a locale whose short date names the month: ISO") << QLocale::c() << u"2026-03-14"_s;
    }
    void historyDates()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, date);
        // Midday, so that the date is the same in every time zone the test may run in.
        const QDateTime testedAt(QDate(2026, 3, 14), QTime(12, 0), Qt::UTC);
        const QString shown = SpeedTestViewRules::historyRows({snapshot(1, 1, std::nullopt, testedAt)}, locale)[0].dateText;
        // The added space marks the end of the date, so a date followed directly by more
        // characters does not pass.
        QVERIFY2(shown.startsWith(date + u' '), qPrintable(shown));
        // A short time: hours and minutes, no seconds.
        QVERIFY2(QRegularExpression(u" \\d{1,2}[:.]\\d\\d(\\s?[AP]M)?$"_s).match(shown).hasMatch(), qPrintable(shown));
    }

    void historyHeader_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header");
        QTest::addRow("fixed title") << u"Date & Time"_s << u"DATE & TIME"_s;
        // Turkish case rules turn i into a dotted capital, which would give a different header
        // than IP.
        QTest::addRow("i keeps its plain capital, whatever the locale") << u"ip"_s << u"IP"_s;
        // The upper-case form is one character longer than the title, so the mapping cannot work
        // one character at a time.
        QTest::addRow("sharp s becomes SS") << u"Straße"_s << u"STRASSE"_s;
    }
    void historyHeader()
    {
        QFETCH(QString, title);
        QFETCH(QString, header);
        // A default-constructed QLocale copies the current default, so it has to be made before
        // setDefault replaces that default.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        const QString shown = SpeedTestViewRules::historyHeader(title);
        // Restored before the comparison, because a failing QCOMPARE returns from the slot at once
        // and would leave Turkish as the default for the tests that follow.
        QLocale::setDefault(before);
        QCOMPARE(shown, header);
    }
};

// Starts a QCoreApplication without any GUI, so the tests need no display. The moc output is
// included below because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(SpeedTestViewRulesTest)
#include "tst_speed_test_view_rules.moc"
