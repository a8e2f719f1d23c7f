// SPDX-License-Identifier: MIT
// The Channel Traffic chart's list model: its roles, and which change touches which bars; the bars are kept
// and re-bound, and another band makes or drops only the bars the two bands do not share.
#include "channel_chart_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

using Rows = QList<WiFiChannelTraffic>;
using Change = std::function<void(ChannelChartModel &)>;

WiFiChannelTraffic row(WiFiBand band, qint64 channel, qint64 count)
{
    return {band, channel, count, -50, -60};
}

/** Channels 1 (4 networks) and 6 (2) of 2.4 GHz. */
Rows twoBusyChannels()
{
    return {row(WiFiBand::TwoPointFourGHz, 1, 4), row(WiFiBand::TwoPointFourGHz, 6, 2)};
}

/** The value of the role named `role` in row `index`, as QML reads it. */
QVariant roleValue(const ChannelChartModel &model, int index, const QByteArray &role)
{
    return model.data(model.index(index), model.roleNames().key(role));
}

/** A 2.4 GHz chart over `twoBusyChannels`, 300 points wide, watched by the model tester. */
struct ChartFixture
{
    ChartFixture()
    {
        model.setRows(twoBusyChannels());
        model.setAreaWidth(300);
    }

    ChannelChartModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

} // namespace

Q_DECLARE_METATYPE(Change)

class ChannelChartModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsAreTheBandsBarsUnderTheirRoleNames()
    {
        ChartFixture chart;
        QCOMPARE(chart.model.rowCount(), 11);
        QCOMPARE(chart.model.count(), 11);
        QVERIFY(!chart.model.isCompact());
        QVERIFY(!chart.model.isEmpty());
        QCOMPARE(chart.model.spacing(), 6.0);

        // Channel 1 is the busiest: full height and orange; channel 6 half as tall; channel 2 a stub.
        QCOMPARE(roleValue(chart.model, 0, "channel").toLongLong(), 1);
        QCOMPARE(roleValue(chart.model, 0, "networkCount").toLongLong(), 4);
        QCOMPARE(roleValue(chart.model, 0, "barHeight").toDouble(), 128.0);
        QCOMPARE(roleValue(chart.model, 0, "hue").toDouble(), 0.12);
        QCOMPARE(roleValue(chart.model, 0, "detail").toString(), u"Channel 1: 4 networks, strongest -50 dBm, average -60 dBm"_s);
        QCOMPARE(roleValue(chart.model, 5, "channel").toLongLong(), 6);
        QCOMPARE(roleValue(chart.model, 5, "barHeight").toDouble(), 64.0);
        QCOMPARE(roleValue(chart.model, 1, "barHeight").toDouble(), 8.0);
        QCOMPARE(roleValue(chart.model, 1, "strongestRSSI").toLongLong(), 0);
        QVERIFY(roleValue(chart.model, 0, "topColor").value<QColor>().isValid());
        QCOMPARE(roleValue(chart.model, 0, "labelFontSize").toInt(), 10);
    }

    void changes_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("resets");
        /** The rows one dataChanged spans, first and last; -1 when none is sent. */
        QTest::addColumn<int>("firstChanged");
        QTest::addColumn<int>("lastChanged");
        QTest::addColumn<int>("count");
        /** Bars made at the end, and bars dropped from it. */
        QTest::addColumn<int>("made");
        QTest::addColumn<int>("dropped");

        QTest::addRow("the same scan again: no notice")
            << Change([](ChannelChartModel &model) { model.setRows(twoBusyChannels()); }) << 0 << -1 << -1 << 11 << 0 << 0;
        QTest::addRow("one channel busier: that bar alone")
            << Change([](ChannelChartModel &model) {
                   model.setRows({row(WiFiBand::TwoPointFourGHz, 1, 4), row(WiFiBand::TwoPointFourGHz, 6, 3)});
               })
            << 0 << 5 << 5 << 11 << 0 << 0;
        QTest::addRow("a new busiest channel: the bars between it and the other")
            << Change([](ChannelChartModel &model) {
                   model.setRows({row(WiFiBand::TwoPointFourGHz, 1, 8), row(WiFiBand::TwoPointFourGHz, 6, 2)});
               })
            << 0 << 0 << 5 << 11 << 0 << 0;
        QTest::addRow("rows of another band only: the bars empty, none reset")
            << Change([](ChannelChartModel &model) { model.setRows({row(WiFiBand::FiveGHz, 36, 3)}); }) << 0 << 0 << 5 << 11 << 0 << 0;
        QTest::addRow("a narrow chart: every label smaller")
            << Change([](ChannelChartModel &model) { model.setAreaWidth(80); }) << 0 << 0 << 10 << 11 << 0 << 0;
        QTest::addRow("the 5 GHz band: every bar re-bound, the 14 more made")
            << Change([](ChannelChartModel &model) { model.setBand(WiFiBand::FiveGHz); }) << 0 << 0 << 10 << 25 << 14 << 0;
        QTest::addRow("a band without bars: every bar hidden, none dropped")
            << Change([](ChannelChartModel &model) { model.setBand(WiFiBand::SixGHz); }) << 0 << 0 << 10 << 0 << 0 << 0;
    }
    void changes()
    {
        QFETCH(Change, change);
        QFETCH(int, resets);
        QFETCH(int, firstChanged);
        QFETCH(int, lastChanged);
        QFETCH(int, count);
        QFETCH(int, made);
        QFETCH(int, dropped);
        ChartFixture chart;
        QSignalSpy reset(&chart.model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&chart.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&chart.model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&chart.model, &QAbstractItemModel::dataChanged);
        QSignalSpy layout(&chart.model, &ChannelChartModel::chartLayoutChanged);

        change(chart.model);

        QCOMPARE(reset.size(), resets);
        QCOMPARE(changed.size(), firstChanged < 0 ? 0 : 1);
        if (firstChanged >= 0) {
            QCOMPARE(changed.first().at(0).toModelIndex().row(), firstChanged);
            QCOMPARE(changed.first().at(1).toModelIndex().row(), lastChanged);
        }
        QCOMPARE(chart.model.count(), count);
        // Made or dropped at the end of the chart, in one notice.
        const auto rowsIn = [](const QSignalSpy &spy) {
            return spy.isEmpty() ? 0 : spy.first().at(2).toInt() - spy.first().at(1).toInt() + 1;
        };
        QVERIFY(inserted.size() <= 1 && removed.size() <= 1);
        QCOMPARE(rowsIn(inserted), made);
        QCOMPARE(rowsIn(removed), dropped);
        if (made > 0)
            QCOMPARE(inserted.first().at(1).toInt(), chart.model.rowCount() - made);
        // The layout's readers hear of every change; it is cheap to read again.
        QCOMPARE(layout.size(), 1);
    }

    void switchingBackAndForthMakesEachBarOnce()
    {
        ChartFixture chart;
        chart.model.setBand(WiFiBand::FiveGHz);
        QSignalSpy reset(&chart.model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&chart.model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&chart.model, &QAbstractItemModel::rowsRemoved);

        // Back on 2.4 GHz: its 11 bars shown, the other 14 kept hidden.
        chart.model.setBand(WiFiBand::TwoPointFourGHz);
        QCOMPARE(chart.model.count(), 11);
        QCOMPARE(chart.model.rowCount(), 25);
        QCOMPARE(roleValue(chart.model, 10, "shown").toBool(), true);
        QCOMPARE(roleValue(chart.model, 10, "channel").toLongLong(), 11);
        QCOMPARE(roleValue(chart.model, 11, "shown").toBool(), false);
        QCOMPARE(roleValue(chart.model, 24, "shown").toBool(), false);

        // And 5 GHz again: every bar shown, none made.
        chart.model.setBand(WiFiBand::FiveGHz);
        QCOMPARE(chart.model.count(), 25);
        QCOMPARE(roleValue(chart.model, 24, "shown").toBool(), true);
        QCOMPARE(roleValue(chart.model, 24, "channel").toLongLong(), 165);
        QCOMPARE(reset.size() + inserted.size() + removed.size(), 0);
    }

    void valuesSetWhileQmlBuildsTheChartMakeOneUpdate()
    {
        ChannelChartModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.classBegin();
        model.setBand(WiFiBand::FiveGHz);
        model.setRows({row(WiFiBand::FiveGHz, 36, 2)});
        model.setAreaWidth(380);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model.rowCount(), 11); // still the 2.4 GHz stubs of construction

        model.componentComplete();
        // The stubs re-bound to the first 11 channels of 5 GHz, the rest made: once, for the last values.
        QCOMPARE(reset.size(), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(model.rowCount(), 25);
        QVERIFY(model.isCompact());
        QCOMPARE(roleValue(model, 0, "networkCount").toLongLong(), 2);
    }
};

QTEST_APPLESS_MAIN(ChannelChartModelTest)
#include "tst_channel_chart_model.moc"
