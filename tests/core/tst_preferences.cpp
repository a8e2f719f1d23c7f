// SPDX-License-Identifier: MIT
#include "fake_monitor_environment.h"

#include "settings_preferences_store.h"
#include "timestamp.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

// The minute sets both the time and the download rate, so records of different minutes compare
// unequal and a wrong or misplaced one shows up. speedTest(3) is tested at 800000180 seconds after
// the reference date with 103 Mbps down. The network name is left unset.
SpeedTestSnapshot speedTest(int minute)
{
    return SpeedTestSnapshot{
        .testedAt = Timestamp::fromSecondsSinceReferenceDate(800000000 + minute * 60),
        .downloadMbps = 100.0 + minute,
        .uploadMbps = 20,
        .serverName = u"Paris, FR"_s,
        .providerName = u"Measurement Lab"_s,
    };
}

// The list runs from oldest to newest: historyOf(12) holds minutes 0 to 11.
QByteArray historyOf(int count)
{
    QList<SpeedTestSnapshot> history;
    for (int minute = 0; minute < count; ++minute)
        history.append(speedTest(minute));
    // The optional is dereferenced unchecked, which relies on the encoder accepting these finite
    // numbers.
    return *encodeSpeedTestHistory(history);
}

QByteArray servers(const QStringList &machines)
{
    QList<MLabServer> list;
    for (const QString &machine : machines)
        list.append({machine, std::nullopt, {u"wss://"_s + machine + u"/d"_s, u"wss://"_s + machine + u"/u"_s}});
    return *encodeMLabServers(list);
}

using StoredValues = QHash<QString, QVariant>;

// A file that cannot be opened and an empty file both give an empty result, so a caller that
// compares two contents has to check first that one of them is not empty.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/**
 * Files of this process cannot grow past `bytes` while it lives: writing fails as on a full
 * disk. SIGXFSZ is ignored meanwhile, so the write fails instead of ending the process.
 */
class FileSizeLimit
{
public:
    // The limit belongs to the whole process, not to one file, so it also applies to whatever else
    // the test writes while the object lives. The old limit is read first because both the new
    // limit and the later restore start from it.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // The former handler is kept so that lift() can put it back exactly, whether it was the
        // default or one installed elsewhere.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Only the soft limit is lowered. The hard limit stays as it was, since a process without
        // privileges could not raise that one again and lift() would fail.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A failed QCOMPARE returns from the test at once, so the destructor has to restore the limit
    // for the tests that follow.
    ~FileSizeLimit() { lift(); }
    // A copy would have its own m_isLifted and restore the limit a second time, possibly in the
    // middle of another limit's life.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // May be called early by a test and again by the destructor. The flag makes the second call do
    // nothing, so settings changed in between are not overwritten.
    void lift()
    {
        if (m_isLifted)
            return;
        // The limit goes up before the signal handler returns. In the other order a write landing
        // between the two calls could still hit the limit and end the process.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
        m_isLifted = true;
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_isLifted = false;
};

/** Counts the warnings of one logging category while it lives. */
class WarningCounter
{
public:
    // Qt takes a plain function as message handler, so the lambda cannot capture and the state has
    // to be static. Two counters must therefore not live at the same time: the second would reset
    // the count and category of the first. The category pointer is kept, not copied, so the text
    // must outlive the counter, as a literal does.
    explicit WarningCounter(const char *category)
    {
        s_category = category;
        s_count = 0;
        // The former handler is not called from here, so messages of every kind and category stay
        // out of the test output while the counter lives.
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &) {
            // The text is compared rather than the pointer, because the same category name can sit
            // at different addresses in the test and in the library.
            if (type == QtWarningMsg && context.category && qstrcmp(context.category, s_category) == 0)
                ++s_count;
        });
    }
    ~WarningCounter() { qInstallMessageHandler(m_previous); }

    [[nodiscard]] int count() const { return s_count; }

private:
    static inline const char *s_category = nullptr;
    static inline int s_count = 0;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

/** What Pelorin remembers between runs: the store, the six keys and how a new run reads them. */
class PreferencesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each private slot as a test. A slot ending in _data is not run as a test
    // itself: it fills the table for the slot of the same name, which then runs once per row.
    void storeValueKinds_data();
    void storeValueKinds();
    void loadingAtConstruction_data();
    void loadingAtConstruction();
    void undecodableProfilesAreReplacedByTheNextWrite();
    void clearingKeepsProfilesAndInterval();
    void settingsFileRoundTrip();
    void writesReachTheDiskTogether();
    void garbageFileLoadsDefaultsAndIsRewritten();
    void aFullDiskKeepsThePreviousFileUntilSpaceReturns();
    void keysOfOthersKeepWhatTheFileHolds();
    void monitorsOfTwoProgramsKeepEachOthersChanges();
};

// Each row gives one stored value and what the three typed reads must return for it. An empty
// optional means that the read finds nothing.
void PreferencesTest::storeValueKinds_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<std::optional<QByteArray>>("data");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<std::optional<double>>("number");
    // Reading a number from a value that is not one gives 0 rather than nothing. Only a missing
    // key gives an empty optional, so a caller can tell "absent" from "present but unusable". The
    // loading test further down builds on this.
    QTest::addRow("bytes") << QVariant(QByteArray("{\"a\":1}")) << std::optional(QByteArray("{\"a\":1}"))
                           << std::optional<QString>() << std::optional(0.0);
    QTest::addRow("text") << QVariant(u"mlab1-par02"_s) << std::optional<QByteArray>() << std::optional(u"mlab1-par02"_s)
                          << std::optional(0.0);
    QTest::addRow("number") << QVariant(2.5) << std::optional<QByteArray>() << std::optional<QString>() << std::optional(2.5);
    // An invalid QVariant matches no branch of the write helper below, so the key is never set.
    QTest::addRow("absent") << QVariant() << std::optional<QByteArray>() << std::optional<QString>() << std::optional<double>();
}

void PreferencesTest::storeValueKinds()
{
    QFETCH(QVariant, stored);
    QFETCH(std::optional<QByteArray>, data);
    QFETCH(std::optional<QString>, text);
    QFETCH(std::optional<double>, number);

    QTemporaryDir directory;
    const QString path = directory.filePath(u"p.conf"_s);
    // Picks the typed setter that matches the row's type, so that each setter is tested with its
    // own kind of value.
    const auto write = [&stored](PreferencesStore &store) {
        if (stored.typeId() == QMetaType::QByteArray)
            store.setData(u"key"_s, stored.toByteArray());
        else if (stored.typeId() == QMetaType::QString)
            store.setText(u"key"_s, stored.toString());
        else if (stored.typeId() == QMetaType::Double)
            store.setNumber(u"key"_s, stored.toDouble());
    };
    // Captures by reference on purpose: the expected text is changed later for the number row, and
    // the last call must see that change. A failing QCOMPARE leaves only this lambda, so the test
    // runs on but is still marked as failed.
    const auto expectReads = [&](const PreferencesStore &store) {
        QCOMPARE(store.data(u"key"_s), data);
        QCOMPARE(store.text(u"key"_s), text);
        QCOMPARE(store.number(u"key"_s), number);
    };
    InMemoryPreferencesStore memory;
    auto settings = SettingsPreferencesStore::atPath(path);
    // Both stores must pass the same checks, because other tests use the in-memory one in place of
    // the one backed by a file. The raw pointers only borrow the stores.
    for (PreferencesStore *store : std::initializer_list<PreferencesStore *>{&memory, settings.get()}) {
        write(*store);
        expectReads(*store);
        // After removal the number must be absent and not 0, which shows that the key is gone and
        // not merely emptied. In the "absent" row this also removes a key that was never there.
        store->remove(u"key"_s);
        QCOMPARE(store->number(u"key"_s), std::optional<double>());
    }
    // The same reads hold once the row's value has been through the file, except that the file
    // keeps a number as text: a new run reads it back as that text too.
    write(*settings);
    // Without the flush the value could still be waiting in memory, and the second store would
    // open a file that lacks it.
    settings->flush();
    // For the stored 2.5 the expected text changes from nothing to "2.5". The expected number
    // stays 2.5, because the text converts back.
    if (stored.typeId() == QMetaType::Double)
        text = stored.toString();
    const auto reopened = SettingsPreferencesStore::atPath(path);
    expectReads(*reopened);
}

void PreferencesTest::loadingAtConstruction_data()
{
    QTest::addColumn<StoredValues>("stored");
    QTest::addColumn<QString>("status");
    QTest::addColumn<qsizetype>("historyLength");
    QTest::addColumn<qsizetype>("serverCount");
    QTest::addColumn<double>("interval");
    // This column is what the store holds once loading is done, as opposed to what the monitor
    // reports. An empty optional means that the key must still be missing.
    QTest::addColumn<std::optional<double>>("writtenInterval");
    QTest::addColumn<std::optional<QString>>("preferred");

    const QString last = u"lastSpeedTest"_s;
    const QString history = u"speedTestHistory"_s;
    const QString cached = u"cachedSpeedTestServers"_s;
    const QString interval = u"pollingInterval"_s;
    const QString preferred = u"preferredSpeedTestServerMachine"_s;
    // Minute 99 is later than every record of historyOf(12), so this result cannot be mistaken for
    // one that came from the history.
    const QByteArray lastResult = *encodeSpeedTestSnapshot(speedTest(99));

    QTest::addRow("empty store") << StoredValues{} << u"idle"_s << qsizetype(0) << qsizetype(0) << 2.5
                                 << std::optional<double>() << std::optional<QString>();
    QTest::addRow("last result without history") << StoredValues{{last, lastResult}} << u"completed"_s << qsizetype(1)
                                                 << qsizetype(0) << 2.5 << std::optional<double>() << std::optional<QString>();
    // Of minutes 0 to 11 the two oldest are dropped, leaving 2 to 11. The test also checks that
    // the first entry is speedTest(2); had the last result of minute 99 been appended to the
    // history, the first would be speedTest(3).
    QTest::addRow("history of 12 keeps the last 10") << StoredValues{{last, lastResult}, {history, historyOf(12)}}
                                                     << u"completed"_s << qsizetype(10) << qsizetype(0) << 2.5
                                                     << std::optional<double>() << std::optional<QString>();
    QTest::addRow("garbage history falls back to the last result") << StoredValues{{last, lastResult}, {history, QByteArray("[{")}}
                                                                   << u"completed"_s << qsizetype(1) << qsizetype(0) << 2.5
                                                                   << std::optional<double>() << std::optional<QString>();
    // An interval that is not offered is replaced by one that is, and the replacement is also
    // written to the store: 3 becomes 2.5 in both places.
    QTest::addRow("interval 3 loads as 2.5") << StoredValues{{interval, 3.0}} << u"idle"_s << qsizetype(0) << qsizetype(0)
                                             << 2.5 << std::optional(2.5) << std::optional<QString>();
    QTest::addRow("interval 45 loads as 30") << StoredValues{{interval, 45.0}} << u"idle"_s << qsizetype(0) << qsizetype(0)
                                             << 30.0 << std::optional(30.0) << std::optional<QString>();
    // The text reads as the number 0, as the store test shows, and 0 is raised to 1. This differs
    // from a missing key, which gives the default of 2.5 and leaves the store alone.
    QTest::addRow("interval that is no number loads as 1") << StoredValues{{interval, u"soon"_s}} << u"idle"_s << qsizetype(0)
                                                           << qsizetype(0) << 1.0 << std::optional(1.0) << std::optional<QString>();
    QTest::addRow("cached servers and the chosen one") << StoredValues{{cached, servers({u"a"_s, u"b"_s})}, {preferred, u"b"_s}}
                                                       << u"idle"_s << qsizetype(0) << qsizetype(2) << 2.5
                                                       << std::optional<double>() << std::optional(u"b"_s);
    // Each value fails in its own way: a byte that is not JSON, an object where a list belongs, a
    // list holding a number instead of a server, and a truncated word. None of them may keep the
    // monitor from starting with its defaults.
    QTest::addRow("garbage in every key") << StoredValues{{last, QByteArray("\xff")}, {history, QByteArray("{}")},
                                                          {cached, QByteArray("[1]")}, {u"networkProfiles"_s, QByteArray("nul")}}
                                          << u"idle"_s << qsizetype(0) << qsizetype(0) << 2.5 << std::optional<double>()
                                          << std::optional<QString>();
    // Both texts would be valid JSON, but they are stored as strings, and data() returns nothing
    // for a string. The kind of the value decides, not its content.
    QTest::addRow("texts where data belongs") << StoredValues{{last, u"{}"_s}, {cached, u"[]"_s}} << u"idle"_s << qsizetype(0)
                                              << qsizetype(0) << 2.5 << std::optional<double>() << std::optional<QString>();
}

void PreferencesTest::loadingAtConstruction()
{
    // The alias StoredValues is needed here: written out, the comma inside QHash<QString,
    // QVariant> would split the macro's arguments.
    QFETCH(StoredValues, stored);
    QFETCH(QString, status);
    QFETCH(qsizetype, historyLength);
    QFETCH(qsizetype, serverCount);
    QFETCH(double, interval);
    QFETCH(std::optional<double>, writtenInterval);
    QFETCH(std::optional<QString>, preferred);

    FakeMonitorEnvironment environment;
    // The untyped setValue() can put a value of the wrong kind under a key, which some rows need.
    // The store has to be filled before the monitor exists, because the monitor reads it while
    // being constructed.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        environment.store->setValue(it.key(), it.value());

    WiFiMonitor monitor(environment.options());
    settle(); // the start-up work, such as the silent server-list refresh
    // Loading writes no interval of its own: a missing key stays missing.
    if (!stored.contains(u"pollingInterval"_s))
        QVERIFY(!environment.store->contains(u"pollingInterval"_s));
    QCOMPARE(monitor.speedTestStatus().kindName(), status);
    QCOMPARE(monitor.speedTestHistory().size(), historyLength);
    QCOMPARE(monitor.availableSpeedTestServers().size(), serverCount);
    QCOMPARE(monitor.pollingInterval(), interval);
    // The validity check comes first because number() is an empty optional for a missing key, and
    // value() on that would throw.
    QCOMPARE(environment.store->value(u"pollingInterval"_s).isValid() ? std::optional(environment.store->number(u"pollingInterval"_s).value()) : std::nullopt,
             writtenInterval);
    QCOMPARE(monitor.preferredSpeedTestServerMachine(), preferred);
    QVERIFY(monitor.networkProfiles().isEmpty());
    // Only the row with 12 stored records ends up with a length of 10, so the length serves to
    // pick out that row.
    if (historyLength == 10)
        QCOMPARE(monitor.speedTestHistory().first(), speedTest(2));
}

void PreferencesTest::undecodableProfilesAreReplacedByTheNextWrite()
{
    FakeMonitorEnvironment environment;
    // This is well-formed JSON, but 12 is not a profile, so the map as a whole does not decode.
    environment.store->setData(u"networkProfiles"_s, QByteArray("{\"ssid:x\": 12}"));
    WiFiMonitor monitor(environment.options());
    QVERIFY(monitor.networkProfiles().isEmpty());
    // The value stays until the first profile update writes the whole map.
    QCOMPARE(environment.store->data(u"networkProfiles"_s), std::optional(QByteArray("{\"ssid:x\": 12}")));

    // The refresh is requested first, so that there is a request for the fake sample source to
    // answer.
    monitor.requestRefresh();
    QVERIFY(environment.samples->answer(connectedSnapshot(u"Home"_s, environment.now())));
    // The answer is handled through the event loop, so the check repeats until the profile
    // appears. "Home" without a BSSID is filed under the lower-case key "ssid:home".
    QTRY_VERIFY(monitor.networkProfiles().contains(u"ssid:home"_s));
    const auto stored = decodeNetworkProfiles(*environment.store->data(u"networkProfiles"_s));
    QVERIFY(stored);
    // The entry "ssid:x" must be gone: the write replaces the old value and does not merge with
    // what could not be decoded.
    QCOMPARE(stored->keys(), QStringList{u"ssid:home"_s});
}

void PreferencesTest::clearingKeepsProfilesAndInterval()
{
    FakeMonitorEnvironment environment;
    environment.store->setData(u"networkProfiles"_s, QByteArray("{}"));
    environment.store->setData(u"lastSpeedTest"_s, *encodeSpeedTestSnapshot(speedTest(1)));
    environment.store->setData(u"speedTestHistory"_s, historyOf(2));
    environment.store->setData(u"cachedSpeedTestServers"_s, servers({u"a"_s}));
    environment.store->setText(u"preferredSpeedTestServerMachine"_s, u"a"_s);
    environment.store->setNumber(u"pollingInterval"_s, 10);
    WiFiMonitor monitor(environment.options());

    // The keys are checked right after this call without running the event loop, so the store has
    // to reflect the removal by the time the call returns.
    monitor.clearStoredSpeedTestData();
    for (const QString &key : {u"lastSpeedTest"_s, u"speedTestHistory"_s, u"cachedSpeedTestServers"_s,
                               u"preferredSpeedTestServerMachine"_s})
        QVERIFY2(!environment.store->contains(key), qPrintable(key));
    QVERIFY(environment.store->contains(u"networkProfiles"_s));
    QCOMPARE(environment.store->number(u"pollingInterval"_s), std::optional(10.0));
}

void PreferencesTest::settingsFileRoundTrip()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"pelorin.conf"_s);
    // Each call opens a new store on the same path. The second monitor below can therefore know
    // only what reached the file, while everything else in its environment starts afresh.
    const auto options = [&](FakeMonitorEnvironment &environment) {
        WiFiMonitorOptions monitorOptions = environment.options();
        monitorOptions.preferencesStore = SettingsPreferencesStore::atPath(path);
        return monitorOptions;
    };

    NetworkProfileMap written;
    {
        FakeMonitorEnvironment environment;
        // Declared after the environment so that it is destroyed before it, since its options come
        // from there.
        WiFiMonitor monitor(options(environment));
        monitor.setPollingInterval(10);
        monitor.requestRefresh();
        QVERIFY(environment.samples->answer(connectedSnapshot(u"Home"_s, environment.now(), u"AA:BB:CC:00:00:01"_s)));
        QTRY_VERIFY(!monitor.networkProfiles().isEmpty());
        monitor.recordSpeedTestSnapshot(speedTest(3));
        // Copied while the monitor still exists, to compare with the file and with the second
        // monitor. No flush is called, so whatever is still waiting must be saved by the time the
        // block has released the store.
        written = monitor.networkProfiles();
    } // the store writes the file as it goes

    // What the file holds under each key is exactly the JSON bytes.
    QSettings file(path, QSettings::IniFormat);
    // The type matters as well as the bytes: had the value come back as a string, the store's
    // data() would return nothing and the profiles would be lost at the next start.
    QCOMPARE(file.value(u"networkProfiles"_s).typeId(), QMetaType::QByteArray);
    QCOMPARE(decodeNetworkProfiles(file.value(u"networkProfiles"_s).toByteArray()), std::optional(written));

    FakeMonitorEnvironment environment;
    WiFiMonitor monitor(options(environment));
    QCOMPARE(monitor.networkProfiles(), written);
    QCOMPARE(monitor.pollingInterval(), 10.0);
    QCOMPARE(monitor.speedTestHistory().size(), 1);
    // speedTest() sets no network name. The monitor filled in the network it was connected to when
    // the result was recorded, and that name survived the file.
    QCOMPARE(monitor.speedTestHistory().first().networkName, std::optional(u"Home"_s));
    QCOMPARE(monitor.speedTestStatus().kind(), SpeedTestStatus::Kind::Completed);
}

void PreferencesTest::writesReachTheDiskTogether()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"pelorin.conf"_s);
    SettingsPreferencesStore store(std::make_unique<QSettings>(path, QSettings::IniFormat), std::chrono::milliseconds(300));
    int produced = 0;
    for (int i = 0; i < 50; ++i) {
        // The store is given a function instead of bytes, so encoding costs nothing until someone
        // needs the result. The counter is captured by reference, but i by value, because the
        // function runs after the loop has moved on.
        store.setData(u"networkProfiles"_s, [&produced, i]() -> std::optional<QByteArray> {
            ++produced;
            return QByteArray::number(i);
        });
        store.setNumber(u"pollingInterval"_s, 5);
    }
    // Readers of the store see the latest write at once; the file is not touched yet.
    QCOMPARE(store.data(u"networkProfiles"_s), std::optional(QByteArray("49")));
    // The loop has made 100 writes within the delay of 300 ms and without running the event loop,
    // so no save may have happened yet.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(store.flushCount(), 0);

    // Waiting here runs the event loop until the delayed save is done. All 100 writes must end up
    // in this single flush.
    QTRY_COMPARE(store.flushCount(), 1);
    QSettings file(path, QSettings::IniFormat);
    QCOMPARE(file.value(u"networkProfiles"_s).toByteArray(), QByteArray("49"));
    // Only the read above and the one flush produced the bytes, not every write.
    QCOMPARE(produced, 2);

    // A failed production keeps what the file had.
    store.setData(u"networkProfiles"_s, []() -> std::optional<QByteArray> { return std::nullopt; });
    // The explicit flush saves at once, without waiting for the delay. The producer then returns
    // nothing, which must not be taken for an empty value or a removal.
    store.flush();
    QSettings reread(path, QSettings::IniFormat);
    QCOMPARE(reread.value(u"networkProfiles"_s).toByteArray(), QByteArray("49"));
    // No temporary file is left beside the store.
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{u"pelorin.conf"_s});
}

void PreferencesTest::garbageFileLoadsDefaultsAndIsRewritten()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"pelorin.conf"_s);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is passed explicitly because the content starts with a zero byte, where a C
        // string would end.
        file.write("\x00\xff\xfe garbage [[[ =\nnetworkProfiles=@ByteArray(\xff\x01)\npollingInterval=fast\n"
                   "lastSpeedTest=not json\n[General\n",
                   90);
    }
    FakeMonitorEnvironment environment;
    WiFiMonitorOptions options = environment.options();
    // The test keeps its own typed pointer, because flush() is called on it below while the
    // monitor shares the same store.
    auto store = std::shared_ptr<SettingsPreferencesStore>(SettingsPreferencesStore::atPath(path));
    options.preferencesStore = store;
    WiFiMonitor monitor(options);
    QVERIFY(monitor.networkProfiles().isEmpty());
    QCOMPARE(monitor.speedTestStatus().kind(), SpeedTestStatus::Kind::Idle);
    // "fast" reads as the number 0 and is raised to 1, just like the text "soon" in the loading
    // table.
    QCOMPARE(monitor.pollingInterval(), 1.0);

    monitor.requestRefresh();
    QVERIFY(environment.samples->answer(connectedSnapshot(u"Home"_s, environment.now())));
    QTRY_VERIFY(!monitor.networkProfiles().isEmpty());
    store->flush();
    QSettings file(path, QSettings::IniFormat);
    QVERIFY(decodeNetworkProfiles(file.value(u"networkProfiles"_s).toByteArray()));
}

void PreferencesTest::aFullDiskKeepsThePreviousFileUntilSpaceReturns()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"pelorin.conf"_s);
    SettingsPreferencesStore store(std::make_unique<QSettings>(path, QSettings::IniFormat), std::chrono::milliseconds(100));
    store.setData(u"networkProfiles"_s, QByteArray("{\"ssid:home\":{}}"));
    store.flush();
    const QByteArray previous = contentsOf(path);
    // Guards the comparisons below: contentsOf() also returns nothing for an unreadable file, and
    // two empty results would pass as equal.
    QVERIFY(!previous.isEmpty());

    // The new value is the file's last and largest line: QSettings writes it with one call that
    // the limit cuts short, and takes the short write for a whole one.
    const QByteArray large(100'000, 'n');
    {
        WarningCounter warnings("pelorin.monitor");
        // The limit leaves 1000 bytes above the present file, far too few for the new value of
        // 100,000 bytes. It is declared after the counter, so on an early return the limit is
        // lifted first.
        FileSizeLimit limit(previous.size() + 1000);
        store.setData(u"networkProfiles"_s, large);
        store.flush();
        QCOMPARE(contentsOf(path), previous);
        // The failed save must leave the write marked as pending, since that is what the later
        // attempts go by.
        QVERIFY(store.hasUnsavedWrites());
        // The app goes on with what it wrote, and saving is tried again without a new write.
        QCOMPARE(store.data(u"networkProfiles"_s), std::optional(large));
        // The explicit flush accounts for one failure. The others must come from the store's own
        // repeated attempts, which run while this line keeps the event loop going. flushCount()
        // stays at 1 because it counts only saves that succeeded.
        QTRY_VERIFY(store.failedSaveCount() >= 3);
        QCOMPARE(store.flushCount(), 1);
        QCOMPARE(contentsOf(path), previous);
        QCOMPARE(warnings.count(), 1); // said once, not at every attempt
        // Nothing half-written is left beside the store.
        QCOMPARE(QDir(directory.path()).entryList(QDir::Files), QStringList{u"pelorin.conf"_s});

        // Lifted inside the block so that the warning counter is still in place and can show that
        // recovery adds no second warning.
        limit.lift();
        // The next attempt after space returns saves what waited.
        QTRY_VERIFY(!store.hasUnsavedWrites());
        QCOMPARE(warnings.count(), 1);
    }
    QCOMPARE(store.flushCount(), 2);
    QSettings file(path, QSettings::IniFormat);
    QCOMPARE(file.value(u"networkProfiles"_s).toByteArray(), large);
    // Neither the group nor others may read the file, and this must still hold after it has been
    // replaced by a later save.
    QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

void PreferencesTest::keysOfOthersKeepWhatTheFileHolds()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"pelorin.conf"_s);
    SettingsPreferencesStore store(std::make_unique<QSettings>(path, QSettings::IniFormat));
    store.setNumber(u"pollingInterval"_s, 5);
    store.flush();
    {
        // Someone edits the file while Pelorin runs: a key the store never wrote.
        QSettings editor(path, QSettings::IniFormat);
        // The slash puts the key into a group named "endpoints". The editor writes it to disk when
        // it is destroyed at the end of the block, before the store saves again.
        editor.setValue(u"endpoints/locateHost"_s, u"https://locate.example"_s);
    }
    // This save must start from what the file holds now. Writing out only what the store loaded
    // earlier would drop the editor's key.
    store.setNumber(u"pollingInterval"_s, 10);
    store.flush();
    QSettings file(path, QSettings::IniFormat);
    QCOMPARE(file.value(u"endpoints/locateHost"_s).toString(), u"https://locate.example"_s);
    QCOMPARE(file.value(u"pollingInterval"_s).toDouble(), 10.0);
}

void PreferencesTest::monitorsOfTwoProgramsKeepEachOthersChanges()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(u"pelorin.conf"_s);
    {
        // The store lives only in this block, so its writes must be in the file when it is
        // destroyed, before either monitor loads it.
        const auto earlier = SettingsPreferencesStore::atPath(path);
        earlier->setData(u"speedTestHistory"_s, historyOf(3));
        earlier->setData(u"cachedSpeedTestServers"_s, servers({u"mlab1"_s, u"mlab2"_s}));
        earlier->setText(u"preferredSpeedTestServerMachine"_s, u"mlab1"_s);
        earlier->setNumber(u"pollingInterval"_s, 5);
    }
    // The app and a second program (the exporter's scheduled test, `pelorin speedtest`) each load
    // the file into a monitor of their own, and each writes back what it loaded.
    FakeMonitorEnvironment appEnvironment;
    FakeMonitorEnvironment otherEnvironment;
    WiFiMonitorOptions appOptions = appEnvironment.options();
    const auto appStore = std::shared_ptr<SettingsPreferencesStore>(SettingsPreferencesStore::atPath(path));
    appOptions.preferencesStore = appStore;
    WiFiMonitorOptions otherOptions = otherEnvironment.options();
    const auto otherStore = std::shared_ptr<SettingsPreferencesStore>(SettingsPreferencesStore::atPath(path));
    otherOptions.preferencesStore = otherStore;
    // Both monitors load before anything changes, so each starts with three records, server
    // "mlab1" and an interval of 5. From here on the copy held by the other one grows stale.
    WiFiMonitor app(appOptions);
    WiFiMonitor other(otherOptions);

    // Meanwhile the user picks another server and interval in the app, saved at once.
    app.setPreferredSpeedTestServerMachine(u"mlab2"_s);
    app.setPollingInterval(10);
    appStore->flush();
    // The other program's test ends, then one in the app.
    other.recordSpeedTestSnapshot(speedTest(10));
    // The other monitor still remembers "mlab1" and 5. This flush may add its result, but must not
    // put those old values over the app's "mlab2" and 10.
    otherStore->flush();
    // The app loaded minutes 0 to 2 and has not seen minute 10, so it has to take in the file's
    // present history before adding its own result. No flush follows, so recording must bring the
    // result to the file by itself.
    app.recordSpeedTestSnapshot(speedTest(11));

    const QList<SpeedTestSnapshot> expected{speedTest(0), speedTest(1), speedTest(2), speedTest(10), speedTest(11)};
    // The app shows the other program's result too, and the file holds both.
    QCOMPARE(app.speedTestHistory(), expected);
    const auto reader = SettingsPreferencesStore::atPath(path);
    // value_or() turns a missing key into empty bytes, so the comparison fails with a message
    // instead of an empty optional being dereferenced.
    QCOMPARE(decodeSpeedTestHistory(reader->data(u"speedTestHistory"_s).value_or(QByteArray())), std::optional(expected));
    QCOMPARE(decodeSpeedTestSnapshot(reader->data(u"lastSpeedTest"_s).value_or(QByteArray())), std::optional(speedTest(11)));
    // What the other program loaded and wrote back unchanged did not undo the user's choices.
    QCOMPARE(reader->text(u"preferredSpeedTestServerMachine"_s), std::optional(u"mlab2"_s));
    QCOMPARE(reader->number(u"pollingInterval"_s), std::optional(10.0));
}

// Provides a QCoreApplication and so the event loop that the waiting checks need, without
// requiring a display. The include below is needed because the class with Q_OBJECT is defined in
// this source file.
QTEST_GUILESS_MAIN(PreferencesTest)
#include "tst_preferences.moc"
