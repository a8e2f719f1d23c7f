// SPDX-License-Identifier: MIT
// The preferences file survives its writer being killed at any moment: a
// writer process saving as fast as it can is killed with SIGKILL at random
// moments, 200 times, and each time the store loads either the state before
// the interrupted save or the one after it, whole and consistent.
#include "network_profile.h"
#include "settings_preferences_store.h"
#include "speed_test_records.h"
#include "timestamp.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

/** The generation the store holds, or nothing when it is missing, garbled or mixes two saves. */
std::optional<qint64> storedGeneration(const QString &path)
{
    const auto store = SettingsPreferencesStore::atPath(path);
    const auto profileBytes = store->data(u"networkProfiles"_s);
    const auto resultBytes = store->data(u"lastSpeedTest"_s);
    if (!profileBytes || !resultBytes)
        return std::nullopt;
    const auto profiles = decodeNetworkProfiles(*profileBytes);
    const auto result = decodeSpeedTestSnapshot(*resultBytes);
    if (!profiles || profiles->size() != 100 || !result)
        return std::nullopt;
    const qint64 generation = qint64(result->downloadMbps);
    for (const WiFiNetworkProfile &profile : *profiles) {
        if (profile.lastSeenAt != Timestamp::fromSecondsSinceReferenceDate(double(generation)))
            return std::nullopt;
    }
    return generation;
}

/** The last "saving N" or "saved N" line of the writer. */
struct LastReport
{
    bool wasSaving = false;
    qint64 generation = -1;
};

LastReport lastReport(const QByteArray &output)
{
    LastReport report;
    for (const QByteArray &line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() >= 2 && (words[0] == "saving" || words[0] == "saved"))
            report = {words[0] == "saving", words[1].toLongLong()};
    }
    return report;
}

} // namespace

class StoreCrashSafetyTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aKilledWriterLeavesTheOldOrTheNewState();
};

void StoreCrashSafetyTest::aKilledWriterLeavesTheOldOrTheNewState()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"pelorin.conf"_s);
    std::optional<qint64> stored;
    int killsDuringASave = 0;
    for (int run = 0; run < 200; ++run) {
        QProcess writer;
        writer.start(QStringLiteral(PELORIN_STORE_WRITER), {path, QString::number(stored.value_or(0) + 1)});
        // Each run waits for the writer's first save: the time it took, which grows with the
        // machine's load, sets the window the kill lands in, so that most kills hit a save.
        qint64 saveMicroseconds = -1;
        while (saveMicroseconds < 0) {
            QVERIFY2(writer.waitForReadyRead(30000), "the writer did not save");
            for (const QByteArray &line : writer.peek(1 << 20).split('\n')) {
                const QList<QByteArray> words = line.split(' ');
                if (words.size() == 3 && words[0] == "saved")
                    saveMicroseconds = words[2].toLongLong();
            }
        }
        QThread::usleep(QRandomGenerator::global()->bounded(2 * saveMicroseconds + 1000));
        writer.kill();
        QVERIFY(writer.waitForFinished(30000));
        const LastReport report = lastReport(writer.readAllStandardOutput());

        const auto loaded = storedGeneration(path);
        QVERIFY2(loaded, qPrintable(u"run %1: the store is missing, garbled or mixed"_s.arg(run)));
        if (report.wasSaving) {
            ++killsDuringASave;
            QVERIFY2(*loaded == report.generation || *loaded == report.generation - 1,
                     qPrintable(u"run %1: generation %2 while saving %3"_s.arg(run).arg(*loaded).arg(report.generation)));
        } else {
            QCOMPARE(*loaded, report.generation);
        }
        stored = loaded;
    }
    qInfo("%d of 200 kills landed during a save", killsDuringASave);
    // Most of the writer's time is spent saving; a run where no kill hit a save would prove little.
    QVERIFY(killsDuringASave >= 20);
    // What killed writers left half-written beside the store went with the next store opened there.
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{u"pelorin.conf"_s});
}

QTEST_GUILESS_MAIN(StoreCrashSafetyTest)
#include "tst_store_crash_safety.moc"
