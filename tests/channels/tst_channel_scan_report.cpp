// SPDX-License-Identifier: MIT
#include "channel_scan_report.h"

#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The 250 ms part shows that the report keeps milliseconds, and UTC gives the trailing Z.
const QDateTime scannedAt = QDateTime(QDate(2026, 5, 4), QTime(10, 30, 15, 250), Qt::UTC);

/** The rows of six networks: two on 2.4 GHz 6, one on 1, 11, 5 GHz 36 and 149. */
QList<WiFiChannelTraffic> sixNetworks()
{
    return {
        {WiFiBand::TwoPointFourGHz, 6, 2, -20, -20},
        {WiFiBand::TwoPointFourGHz, 1, 1, -20, -20},
        {WiFiBand::TwoPointFourGHz, 11, 1, -20, -20},
        {WiFiBand::FiveGHz, 36, 1, -27, -27},
        {WiFiBand::FiveGHz, 149, 1, -20, -20},
    };
}

} // namespace

// The same kind of report is rendered in two ways: as JSON compared byte for byte, and as a text
// table searched for particular lines. Both renderings add recommendations that the report itself
// does not hold, so the expected channels follow from the row counts.
class ChannelScanReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void json_data();
    void json();
    void table();
};

void ChannelScanReportTest::json_data()
{
    QTest::addColumn<ChannelScanReport>("report");
    QTest::addColumn<QByteArray>("expected");

    // On 2.4 GHz the loads of 1, 6 and 11 are 1, 2 and 1, which gives 1 and 11. On 5 GHz channel
    // 36 is taken, so 40 and 44 come first among the empty ones. The rows keep the order they were
    // given in.
    QTest::addRow("rows with the recommendation per band")
        << ChannelScanReport{{sixNetworks(), std::nullopt}, scannedAt, FreshScanOutcome::ResultsArrived}
        << QByteArray(R"({"channels":[)"
                      R"({"averageRSSI":-20,"bandLabel":"2.4 GHz","channel":6,"networkCount":2,"strongestRSSI":-20},)"
                      R"({"averageRSSI":-20,"bandLabel":"2.4 GHz","channel":1,"networkCount":1,"strongestRSSI":-20},)"
                      R"({"averageRSSI":-20,"bandLabel":"2.4 GHz","channel":11,"networkCount":1,"strongestRSSI":-20},)"
                      R"({"averageRSSI":-27,"bandLabel":"5 GHz","channel":36,"networkCount":1,"strongestRSSI":-27},)"
                      R"({"averageRSSI":-20,"bandLabel":"5 GHz","channel":149,"networkCount":1,"strongestRSSI":-20}],)"
                      R"("errorMessage":null,"freshScan":"resultsArrived",)"
                      R"("recommendedChannels":{"2.4 GHz":[1,11],"5 GHz":[40,44]},)"
                      R"("scannedAt":"2026-05-04T10:30:15.250Z","version":1})");
    // A null freshScan marks a report for which no new scan was asked. Having no rows still counts
    // as a valid scan, so a recommendation is given.
    QTest::addRow("an empty cache read: no rows, the no-traffic answer, freshScan null")
        << ChannelScanReport{{}, scannedAt, std::nullopt}
        << QByteArray(R"({"channels":[],"errorMessage":null,"freshScan":null,)"
                      R"("recommendedChannels":{"2.4 GHz":[1,6],"5 GHz":[36,40]},)"
                      R"("scannedAt":"2026-05-04T10:30:15.250Z","version":1})");
    // The rows are empty here too, but a failed scan says nothing about traffic, so the no-traffic
    // answer must not appear.
    QTest::addRow("an error carries its text and a null recommendation")
        << ChannelScanReport{{{}, u"Wi-Fi is turned off."_s}, scannedAt, std::nullopt}
        << QByteArray(R"({"channels":[],"errorMessage":"Wi-Fi is turned off.","freshScan":null,)"
                      R"("recommendedChannels":null,"scannedAt":"2026-05-04T10:30:15.250Z","version":1})");
}

void ChannelScanReportTest::json()
{
    QFETCH(ChannelScanReport, report);
    QFETCH(QByteArray, expected);

    // QJsonObject keeps its keys sorted and the compact form adds no spaces, which makes an exact
    // comparison of bytes possible.
    QCOMPARE(QJsonDocument(toJson(report)).toJson(QJsonDocument::Compact), expected);
}

void ChannelScanReportTest::table()
{
    // The outcome is TimedOut so that the note about the unfinished scan has a reason to appear
    // beside the rows.
    const QString table =
        formatChannelScanTable({{sixNetworks(), std::nullopt}, scannedAt, FreshScanOutcome::TimedOut});
    // The spaces are part of the check: they fix the column widths, and the newline shows that
    // nothing follows the average.
    QVERIFY2(table.contains(u"2.4 GHz        6         2    -20 dBm  -20 dBm\n"_s), qPrintable(table));
    QVERIFY2(table.contains(u"5 GHz        149         1    -20 dBm  -20 dBm\n"_s), qPrintable(table));
    QVERIFY2(table.contains(u"2.4 GHz   1 or 11\n"_s), qPrintable(table));
    QVERIFY2(table.contains(u"5 GHz     40 or 44\n"_s), qPrintable(table));
    QVERIFY2(table.contains(u"did not finish in time"_s), qPrintable(table));

    // The empty last value means no fresh scan was requested. The error text has to close the
    // output, after a line break.
    const QString failed = formatChannelScanTable({{{}, u"Unable to scan nearby Wi-Fi networks."_s}, scannedAt, {}});
    QVERIFY2(failed.endsWith(u"\nUnable to scan nearby Wi-Fi networks.\n"_s), qPrintable(failed));
    QVERIFY(!failed.contains(u"Recommended"_s));
}

// Neither rendering needs a GUI, and the moc include is required by the Q_OBJECT class in this
// file.
QTEST_GUILESS_MAIN(ChannelScanReportTest)
#include "tst_channel_scan_report.moc"
