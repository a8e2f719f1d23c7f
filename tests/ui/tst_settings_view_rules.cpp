// SPDX-License-Identifier: MIT
#include "settings_view_rules.h"
#include "wifi_monitor.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using SettingsViewRules::ServerEntry;

namespace {

// Checks the SettingsViewRules functions that convert between polling intervals and slider
// positions, build the server picker and decide which controls act. The tests come in pairs: a
// slot ending in _data fills a table of inputs and expected results, and Qt Test then runs the
// slot without that suffix once per row, where QFETCH reads the columns by name. A column's name
// and type must therefore match in both slots. The constants here are shared by the rows and are
// not changed by them.
const QList<double> fiveOptions(WiFiMonitor::pollingIntervalOptions.begin(), WiFiMonitor::pollingIntervalOptions.end());

// Builds a picker option from a machine name. With neither city nor country the location stays
// unset, which is a different case from a location with empty fields.
SpeedTestServerOption server(const QString &machine, std::optional<QString> city, std::optional<QString> country)
{
    MLabServer record;
    record.machine = machine;
    if (city || country)
        record.location = MLabLocation{.country = country, .city = city};
    return {.server = record};
}

/** Two listed servers; the second has no location, so it goes by its machine name. */
const QList<SpeedTestServerOption> twoServers{
    server(u"mlab1-ams08.mlab-oti.measurement-lab.org"_s, u"Amsterdam"_s, u"NL"_s),
    server(u"mlab2-fra05.mlab-oti.measurement-lab.org"_s, std::nullopt, std::nullopt),
};
// These two must equal the machine names in twoServers, since the expected entries are built from
// them. twoServers cannot use them itself: objects at namespace scope in one file are initialised
// in order, and these come later.
const QString amsterdam = u"mlab1-ams08.mlab-oti.measurement-lab.org"_s;
const QString frankfurt = u"mlab2-fra05.mlab-oti.measurement-lab.org"_s;

} // namespace

namespace QTest {
// Lets QCOMPARE print an entry when a comparison fails. The specialisation has to be visible
// before the tests that compare ServerEntry values.
template<>
char *toString(const ServerEntry &entry)
{
    // The text must be a heap copy, because Qt Test frees it with delete[] and the buffer behind
    // qPrintable ends with this statement.
    return qstrdup(qPrintable(u"{%1, %2, %3}"_s.arg(entry.title, entry.machine.value_or(u"(none)"_s),
                                                 entry.isSelected ? u"selected"_s : u"-"_s)));
}
} // namespace QTest

class SettingsViewRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The upper end is the last valid index as a double, so five options give 4.0.
    void sliderPosition_data()
    {
        QTest::addColumn<QList<double>>("options");
        QTest::addColumn<double>("interval");
        QTest::addColumn<int>("position");
        QTest::addColumn<double>("upperEnd");
        QTest::addRow("1 s is the first") << fiveOptions << 1.0 << 0 << 4.0;
        QTest::addRow("2.5 s, the default") << fiveOptions << 2.5 << 1 << 4.0;
        QTest::addRow("10 s sits at position 3") << fiveOptions << 10.0 << 3 << 4.0;
        QTest::addRow("30 s is the last") << fiveOptions << 30.0 << 4 << 4.0;
        // An unknown interval is not rounded to a neighbour: 3 s is close to 2.5 s at position 1,
        // yet the result is 0.
        QTest::addRow("3 s is no option: position 0") << fiveOptions << 3.0 << 0 << 4.0;
        QTest::addRow("0 s is no option: position 0") << fiveOptions << 0.0 << 0 << 4.0;
        QTest::addRow("the first of two equal options") << QList<double>{5, 5} << 5.0 << 0 << 1.0;
        QTest::addRow("one option: a slider that cannot move") << QList<double>{5} << 5.0 << 0 << 0.0;
        // Without options the upper end stays at 0.0 and does not become -1.
        QTest::addRow("no options") << QList<double>() << 2.5 << 0 << 0.0;
    }
    void sliderPosition()
    {
        QFETCH(QList<double>, options);
        QFETCH(double, interval);
        QFETCH(int, position);
        QFETCH(double, upperEnd);
        QCOMPARE(SettingsViewRules::sliderPosition(options, interval), position);
        QCOMPARE(SettingsViewRules::sliderUpperEnd(options.size()), upperEnd);
    }

    // Positions are doubles that may be fractional, out of range or not finite, and each must
    // still lead to a valid index, or to no value when the list is empty.
    void intervalAtPosition_data()
    {
        QTest::addColumn<QList<double>>("options");
        QTest::addColumn<double>("position");
        QTest::addColumn<std::optional<double>>("interval");
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::addRow("position 1 writes 2.5 s") << fiveOptions << 1.0 << std::optional(2.5);
        QTest::addRow("position 3 writes 10 s") << fiveOptions << 3.0 << std::optional(10.0);
        QTest::addRow("1.9 is truncated to 1") << fiveOptions << 1.9 << std::optional(2.5);
        QTest::addRow("-0.5 is truncated to 0") << fiveOptions << -0.5 << std::optional(1.0);
        QTest::addRow("-3 is clamped to 0") << fiveOptions << -3.0 << std::optional(1.0);
        QTest::addRow("7 is clamped to the last") << fiveOptions << 7.0 << std::optional(30.0);
        // Converting infinity or NaN to an integer is undefined in C++, so both need an answer
        // that does not depend on that conversion.
        QTest::addRow("infinity is the last") << fiveOptions << infinity << std::optional(30.0);
        QTest::addRow("not a number is the first") << fiveOptions << std::numeric_limits<double>::quiet_NaN()
                                                   << std::optional(1.0);
        QTest::addRow("no options: nothing is written") << QList<double>() << 0.0 << std::optional<double>();
    }
    void intervalAtPosition()
    {
        QFETCH(QList<double>, options);
        QFETCH(double, position);
        QFETCH(std::optional<double>, interval);
        QCOMPARE(SettingsViewRules::intervalAtPosition(options, position), interval);
    }

    // The nearest server comes first in every expected list and has no machine. It is checked only
    // when no preference is set, while the selection text also falls back to it when the preferred
    // machine is not listed.
    void serverPicker_data()
    {
        QTest::addColumn<QList<SpeedTestServerOption>>("servers");
        QTest::addColumn<std::optional<QString>>("preferred");
        QTest::addColumn<QString>("selectionText");
        QTest::addColumn<QList<ServerEntry>>("entries");
        const ServerEntry nearest{u"Nearest server"_s, std::nullopt, false};
        const ServerEntry nearestChosen{u"Nearest server"_s, std::nullopt, true};
        const ServerEntry ams{u"Amsterdam, NL"_s, amsterdam, false};
        const ServerEntry fra{frankfurt, frankfurt, false};
        // Takes the entry by value, so ams and fra stay unchecked for the other rows.
        const auto chosen = [](ServerEntry entry) {
            entry.isSelected = true;
            return entry;
        };

        QTest::addRow("empty list, nothing preferred")
            << QList<SpeedTestServerOption>() << std::optional<QString>() << u"Nearest server"_s
            << QList<ServerEntry>{nearestChosen};
        QTest::addRow("nothing preferred: the nearest server is checked")
            << twoServers << std::optional<QString>() << u"Nearest server"_s
            << QList<ServerEntry>{nearestChosen, ams, fra};
        QTest::addRow("a listed machine: its name, its check mark")
            << twoServers << std::optional(amsterdam) << u"Amsterdam, NL"_s
            << QList<ServerEntry>{nearest, chosen(ams), fra};
        QTest::addRow("a machine without location goes by its name")
            << twoServers << std::optional(frankfurt) << frankfurt << QList<ServerEntry>{nearest, ams, chosen(fra)};
        QTest::addRow("a machine the list lacks: nearest shown, nothing checked")
            << twoServers << std::optional(u"mlab3-lis01.mlab-oti.measurement-lab.org"_s) << u"Nearest server"_s
            << QList<ServerEntry>{nearest, ams, fra};
        // The optional holds an empty string here, so it counts as set: the text falls back to the
        // nearest server, but that entry stays unchecked.
        QTest::addRow("an empty machine name is still a preference")
            << twoServers << std::optional(QString()) << u"Nearest server"_s << QList<ServerEntry>{nearest, ams, fra};
        // Text and check marks differ for duplicates: the text stops at the first match,
        // Amsterdam, while both entries carry the preferred machine and are both checked.
        QTest::addRow("a machine listed twice: the first one's name")
            << QList<SpeedTestServerOption>{server(amsterdam, u"Amsterdam"_s, u"NL"_s), server(amsterdam, u"Haarlem"_s, u"NL"_s)}
            << std::optional(amsterdam) << u"Amsterdam, NL"_s
            << QList<ServerEntry>{nearest, chosen(ams), {u"Haarlem, NL"_s, amsterdam, true}};
    }
    void serverPicker()
    {
        QFETCH(QList<SpeedTestServerOption>, servers);
        QFETCH(std::optional<QString>, preferred);
        QFETCH(QString, selectionText);
        QFETCH(QList<ServerEntry>, entries);
        QCOMPARE(SettingsViewRules::pickerSelectionText(servers, preferred), selectionText);
        QCOMPARE(SettingsViewRules::serverEntries(servers, preferred), entries);
    }

    // Muting or refreshing disables both controls. The server count matters to the picker alone,
    // so an empty list can still be refreshed.
    void whatCanBePressed_data()
    {
        QTest::addColumn<bool>("isMuted");
        QTest::addColumn<bool>("isRefreshing");
        QTest::addColumn<int>("serverCount");
        QTest::addColumn<bool>("pickerActs");
        QTest::addColumn<bool>("refreshActs");
        QTest::addRow("servers listed") << false << false << 3 << true << true;
        QTest::addRow("no servers: picker rests, Refresh acts") << false << false << 0 << false << true;
        QTest::addRow("refreshing") << false << true << 3 << false << false;
        QTest::addRow("paused") << true << false << 3 << false << false;
        QTest::addRow("paused without servers") << true << false << 0 << false << false;
    }
    void whatCanBePressed()
    {
        QFETCH(bool, isMuted);
        QFETCH(bool, isRefreshing);
        QFETCH(int, serverCount);
        QFETCH(bool, pickerActs);
        QFETCH(bool, refreshActs);
        QCOMPARE(SettingsViewRules::isServerPickerEnabled(isMuted, isRefreshing, serverCount), pickerActs);
        QCOMPARE(SettingsViewRules::isRefreshEnabled(isMuted, isRefreshing), refreshActs);
    }
};

// Runs under QCoreApplication, so no display is needed. The moc include that follows is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(SettingsViewRulesTest)
#include "tst_settings_view_rules.moc"
