// SPDX-License-Identifier: MIT
// Several processes add speed-test results to one preferences file at the same moment (the app, the
// exporter's scheduled tests, `pelorin speedtest`): none loses another's.
#include "settings_preferences_store.h"
#include "speed_test_records.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

class StoreSharingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultsAddedAtOnceAreAllKept();
};

void StoreSharingTest::resultsAddedAtOnceAreAllKept()
{
    // Three writers of three results each: nine, within the history's ten.
    const QStringList names{u"app"_s, u"exporter"_s, u"command"_s};
    constexpr int resultsEach = 3;
    QTemporaryDir directory;
    const QString path = directory.filePath(u"pelorin.conf"_s);
    for (int round = 0; round < 5; ++round) {
        {
            // A large value of another key makes each save take long enough for the writers' saves
            // to overlap.
            QFile::remove(path);
            const auto store = SettingsPreferencesStore::atPath(path);
            store->setData(u"networkProfiles"_s, QByteArray(200'000, 'p'));
        }
        std::vector<std::unique_ptr<QProcess>> writers;
        for (const QString &name : names) {
            auto &writer = writers.emplace_back(std::make_unique<QProcess>());
            writer->start(QStringLiteral(PELORIN_HISTORY_WRITER), {path, name, QString::number(resultsEach)});
        }
        // All have loaded the file before any adds to it.
        for (auto &writer : writers) {
            while (!writer->peek(64).contains("ready\n"))
                QVERIFY2(writer->waitForReadyRead(30000), "a writer did not start");
        }
        // Said to all before any is waited for: QProcess writes only while it waits.
        for (auto &writer : writers)
            writer->write("go\n");
        for (auto &writer : writers)
            QVERIFY(writer->waitForBytesWritten(10000));
        for (auto &writer : writers) {
            QVERIFY(writer->waitForFinished(30000));
            QCOMPARE(writer->exitCode(), 0);
            QVERIFY(writer->readAllStandardOutput().endsWith("done\n"));
        }

        const auto store = SettingsPreferencesStore::atPath(path);
        const auto history = decodeSpeedTestHistory(store->data(u"speedTestHistory"_s).value_or(QByteArray()));
        QVERIFY(history);
        QStringList recorded;
        for (const SpeedTestSnapshot &result : *history)
            recorded.append(result.serverName);
        for (const QString &name : names) {
            for (int n = 0; n < resultsEach; ++n)
                QVERIFY2(recorded.contains(u"%1 %2"_s.arg(name).arg(n)),
                         qPrintable(u"round %1: %2 %3 is lost from %4"_s.arg(round).arg(name).arg(n).arg(recorded.join(u", "_s))));
        }
        QCOMPARE(recorded.size(), names.size() * resultsEach);
        // Each writer's results stay in the order it added them.
        for (const QString &name : names) {
            QCOMPARE_LT(recorded.indexOf(name + u" 0"_s), recorded.indexOf(name + u" 1"_s));
            QCOMPARE_LT(recorded.indexOf(name + u" 1"_s), recorded.indexOf(name + u" 2"_s));
        }
        QVERIFY(decodeSpeedTestSnapshot(store->data(u"lastSpeedTest"_s).value_or(QByteArray())));
    }
    // Nothing of the writers' saves is left beside the file.
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{u"pelorin.conf"_s});
}

QTEST_GUILESS_MAIN(StoreSharingTest)
#include "tst_store_sharing.moc"
