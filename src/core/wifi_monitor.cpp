// SPDX-License-Identifier: MIT
#include "wifi_monitor.h"

#include "channel_recommendations.h"
#include "monitor_log.h"
#include "settings_preferences_store.h"
#include "string_table.h"
#include "timestamp.h"

#include <QCoreApplication>
#include <QPointer>

#include <cmath>

namespace {

/** Providers the app did not supply read as "nothing known". */
void fillMissingProviders(WiFiMonitorProviders &providers)
{
    // performRefresh calls this provider without a null check, so it must be filled here.
    // storeLinkMinutes and clearLinkHistory get no default; their callers test them before each
    // call.
    if (!providers.sample) {
        providers.sample = []() -> QCoro::Task<WiFiSnapshot> {
            co_return placeholderSnapshot(QDateTime::currentDateTimeUtc());
        };
    }
    if (!providers.scanChannelTraffic)
        providers.scanChannelTraffic = [] { return WiFiChannelTrafficScan{}; };
    if (!providers.scanChannelTrafficOnDemand) {
        // Copies scanChannelTraffic into the lambda, so the block above must run first; otherwise
        // an empty callable would be captured.
        providers.scanChannelTrafficOnDemand = [scan = providers.scanChannelTraffic]() -> QCoro::Task<WiFiChannelTrafficScan> {
            co_return scan();
        };
    }
    if (!providers.externalIPAddress) {
        providers.externalIPAddress = []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
    }
    if (!providers.runSpeedTest) {
        providers.runSpeedTest = [](std::optional<MLabServer>, SpeedTestProgressHandler,
                                    CancellationToken) -> QCoro::Task<SpeedTestStatus> {
            co_return SpeedTestStatus::failed(Strings::text(Strings::speedTestServerNotFound));
        };
    }
    if (!providers.fetchLocateResults) {
        providers.fetchLocateResults = []() -> QCoro::Task<LocateResult> {
            co_return SpeedTestError{Strings::text(Strings::speedTestServerNotFound)};
        };
    }
}

} // namespace

// Prepares the clock, the preferences store and the providers before anything uses them, then
// restores the saved state and leaves the first work to the event loop. Both refresh times start
// in the distant past, so the first refresh cycle finds a channel scan due.
WiFiMonitor::WiFiMonitor(WiFiMonitorOptions options, QObject *parent)
    : QObject(parent)
    , m_externalIPAddress(Strings::text(Strings::wifiUnavailable))
    , m_lastChannelScanAt(Timestamp::distantPast())
    , m_lastExternalIPRefreshAt(Timestamp::distantPast())
    , m_preferencesStore(std::move(options.preferencesStore))
    , m_providers(std::move(options.providers))
    , m_now(std::move(options.now))
    , m_networkProfiles(std::make_shared<NetworkProfileMap>())
{
    // Has to precede the placeholder snapshot below, which already asks now() for its time.
    if (!m_now)
        m_now = [] { return QDateTime::currentDateTimeUtc(); };
    m_snapshot = placeholderSnapshot(now());
    if (!m_preferencesStore)
        m_preferencesStore = SettingsPreferencesStore::forCurrentUser();
    fillMissingProviders(m_providers);

    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &WiFiMonitor::requestRefresh);

    loadPersistedState();

    // Save the profiles as the application ends; the connection dies with the monitor.
    if (auto *application = QCoreApplication::instance()) {
        // The open link minute is handed over before the application ends, and the flush comes
        // last so that it follows the saving of the profiles.
        connect(application, &QCoreApplication::aboutToQuit, this, [this] {
            closeLinkMinute();
            saveNetworkProfiles();
            m_preferencesStore->flush();
        });
    }

    // Both zero timers fire only once control is back in the event loop, after construction is
    // complete, and are dropped if the monitor is destroyed before that.
    if (options.autoStart)
        QTimer::singleShot(0, this, &WiFiMonitor::start);
    QTimer::singleShot(0, this, [this] { refreshSpeedTestServers(false); });
}

// Cancels the running tasks because their coroutines can outlive the monitor. performRefresh and
// lookUpExternalIPAddress check their token right after the await, before they touch a member
// again.
WiFiMonitor::~WiFiMonitor()
{
    m_timer.stop();
    for (auto *task : {&m_refreshTask, &m_channelTrafficRefreshTask, &m_externalIPRefreshTask, &m_speedTestTask}) {
        if (*task)
            (*task)->cancel();
    }
}

QDateTime WiFiMonitor::now() const
{
    return m_now();
}

double WiFiMonitor::nearestPollingInterval(double seconds)
{
    // The strict comparison lets the earlier option win a tie. NaN fails each comparison and so
    // yields the first option; the list must not be empty, since front() is read unconditionally.
    double best = pollingIntervalOptions.front();
    for (double option : pollingIntervalOptions) {
        if (std::abs(option - seconds) < std::abs(best - seconds))
            best = option;
    }
    return best;
}

// Restores each stored value on its own, so one unreadable entry leaves the others unaffected. An
// absent entry is skipped silently, while an undecodable one is logged.
void WiFiMonitor::loadPersistedState()
{
    const auto key = [](const char *name) { return QString::fromLatin1(name); };
    const auto unreadable = [](const char *name) {
        qCDebug(lcMonitor, "The stored %s could not be read; the default stays", name);
    };

    if (const auto bytes = m_preferencesStore->data(key(PreferenceKey::networkProfiles))) {
        // Assigns into the existing map instead of replacing the shared pointer, so other holders
        // of that pointer see the loaded profiles too.
        if (auto profiles = decodeNetworkProfiles(*bytes))
            *m_networkProfiles = std::move(*profiles);
        else
            unreadable(PreferenceKey::networkProfiles);
    }

    std::optional<SpeedTestSnapshot> lastResult;
    if (const auto bytes = m_preferencesStore->data(key(PreferenceKey::lastSpeedTest))) {
        lastResult = decodeSpeedTestSnapshot(*bytes);
        if (lastResult)
            setSpeedTestStatus(SpeedTestStatus::completed(*lastResult));
        else
            unreadable(PreferenceKey::lastSpeedTest);
    }

    std::optional<QList<SpeedTestSnapshot>> history;
    if (const auto bytes = m_preferencesStore->data(key(PreferenceKey::speedTestHistory))) {
        history = decodeSpeedTestHistory(*bytes);
        if (!history)
            unreadable(PreferenceKey::speedTestHistory);
    }
    if (history) {
        // Keeps the entries at the end of the list. If it holds three more than the limit, the
        // first three are dropped; if it is shorter, the offset is clamped to 0 and the whole list
        // stays.
        setSpeedTestHistory(history->mid(qMax<qsizetype>(0, history->size() - speedTestHistoryLength)));
    } else if (const auto *completed = m_speedTestStatus.snapshot()) {
        // Without a readable history, the last completed result, if it was restored above, becomes
        // its single entry.
        setSpeedTestHistory({*completed});
    }

    if (const auto bytes = m_preferencesStore->data(key(PreferenceKey::cachedSpeedTestServers))) {
        if (const auto servers = decodeCachedMLabServers(*bytes))
            applySpeedTestServers(*servers);
        else
            unreadable(PreferenceKey::cachedSpeedTestServers);
    }

    if (const auto interval = m_preferencesStore->number(key(PreferenceKey::pollingInterval)))
        setPollingInterval(nearestPollingInterval(*interval));

    setPreferredSpeedTestServerMachine(m_preferencesStore->text(key(PreferenceKey::preferredSpeedTestServerMachine)));
}

void WiFiMonitor::setEnabled(bool isEnabled)
{
    m_isEnabled = isEnabled;
    Q_EMIT isEnabledChanged();
    if (isEnabled)
        schedulePolling();
    else
        stopPolling();
}

// Announces and holds the value first, then calls itself with the nearest option if the value is
// not one. The second call ends there because an option is nearest to itself. Observers thus get
// two signals for an unlisted value, but only the snapped one reaches the store.
void WiFiMonitor::setPollingInterval(double seconds)
{
    m_pollingInterval = seconds;
    Q_EMIT pollingIntervalChanged();

    const double snapped = nearestPollingInterval(seconds);
    if (snapped != seconds) {
        setPollingInterval(snapped);
        return;
    }
    m_preferencesStore->setNumber(QString::fromLatin1(PreferenceKey::pollingInterval), seconds);
    if (m_hasStarted && m_isEnabled)
        schedulePolling();
}

void WiFiMonitor::start()
{
    if (m_hasStarted)
        return;
    m_hasStarted = true;
    schedulePolling();
}

// Restarts the timer and also queues a refresh at once, so a new interval or a re-enabled monitor
// does not wait a full period for its first sample. If polling is disabled before the queued call
// runs, requestRefresh returns without doing anything.
void WiFiMonitor::schedulePolling()
{
    m_timer.stop();
    QTimer::singleShot(0, this, &WiFiMonitor::requestRefresh);
    // The interval is in seconds: 2.5 becomes 2500 ms.
    m_timer.start(std::chrono::milliseconds(qint64(std::llround(m_pollingInterval * 1000))));
}

// Ends the periodic work and hands over the link minute collected so far. The speed test task is
// not in the list, so a running test continues.
void WiFiMonitor::stopPolling()
{
    m_timer.stop();
    closeLinkMinute();
    for (auto *task : {&m_refreshTask, &m_channelTrafficRefreshTask, &m_externalIPRefreshTask}) {
        if (*task)
            (*task)->cancel();
        task->reset();
    }
    // A cancelled cycle returns before finishRefresh, so the flag has to be cleared here; left
    // set, it would block each later refresh.
    m_isRefreshing = false;
    if (m_isScanningChannelTraffic)
        setScanningChannelTraffic(false);
}

// Starts one cycle unless polling is disabled or a cycle is still running. Timer ticks that arrive
// during a slow sample are dropped, not queued.
void WiFiMonitor::requestRefresh()
{
    if (!m_isEnabled || m_isRefreshing)
        return;
    // Set before the coroutine starts, because with a provider that completes at once the whole
    // cycle, including the clearing of this flag, can run inside the call below.
    m_isRefreshing = true;

    const QDateTime startedAt = now();
    const bool includeChannelScan =
        Timestamp::secondsBetween(m_lastChannelScanAt, startedAt) >= channelScanIntervalSeconds;
    // Counts from the start of the cycle, so a cycle cancelled before its scan still uses up this
    // turn.
    if (includeChannelScan)
        m_lastChannelScanAt = startedAt;

    performRefresh(includeChannelScan, replaceTask(m_refreshTask));
}

// Takes one sample, then publishes and records it in a single run without further suspension, so
// the steps after the await cannot interleave with another cycle on this thread.
QCoro::Task<> WiFiMonitor::performRefresh(bool includeChannelScan, CancellationToken token)
{
    // A local copy lives in the coroutine frame, so the callable and its captures survive the wait
    // even if the monitor is destroyed meanwhile.
    const auto sampleProvider = m_providers.sample;
    // Tasks are named rather than awaited as temporaries: GCC 12 destroys
    // temporaries of a co_await expression twice.
    QCoro::Task<WiFiSnapshot> sampling = sampleProvider();
    const WiFiSnapshot sample = co_await sampling;
    // A cancelled cycle drops its sample; the monitor that started it may be gone.
    if (token.isCancelled())
        co_return;

    std::optional<WiFiChannelTrafficScan> scan;
    if (includeChannelScan)
        scan = m_providers.scanChannelTraffic();

    const auto identifier = networkIdentifier(sample);
    // The change is handled before the sample is recorded, so the new network's first reading
    // comes after the switch.
    if (identifier != m_currentNetworkIdentifier) {
        qCDebug(lcMonitor) << "Network changed to" << (identifier ? profileKey(*identifier) : QStringLiteral("none"));
        handleNetworkChange(identifier);
    }
    setSnapshot(sample);
    refreshExternalIPAddressIfNeeded(sample);
    recordSample(sample, identifier);
    recordLinkMinuteSample(sample, identifier);

    // The scan is published even when the network has no identifier; only the stored
    // recommendations need a profile to go into.
    if (scan) {
        publishChannelTraffic(*scan, sample.capturedAt);
        if (identifier) {
            updateNetworkProfile(*identifier, [&](WiFiNetworkProfile &profile) {
                applyChannelRecommendations(profile, sample.capturedAt, scan->channels);
            });
        }
    }
    finishRefresh(token);
}

void WiFiMonitor::finishRefresh(const CancellationToken &token)
{
    // Only the cycle in flight clears the flag: a cycle that was cancelled and
    // replaced must not let a third one start beside its successor.
    if (m_refreshTask != token)
        return;
    m_isRefreshing = false;
    m_refreshTask.reset();
}

// Adds the sample to the network's own profile, or to a transient history when the network cannot
// be identified. An offline sample without an identifier empties that transient history instead of
// joining it.
void WiFiMonitor::recordSample(const WiFiSnapshot &sample, const std::optional<WiFiNetworkIdentifier> &identifier)
{
    if (!identifier) {
        if (sample.status == ConnectionStatus::Offline)
            m_transientHistory = MetricHistory();
        else
            m_transientHistory.append(sample, metricHistoryLength);
        setHistory(m_transientHistory);
        return;
    }
    updateNetworkProfile(*identifier, [&](WiFiNetworkProfile &profile) {
        profile.lastSeenAt = sample.capturedAt;
        profile.metricHistory.append(sample, metricHistoryLength);
    });
    // Read back after the update so that the published history includes this sample; a profile
    // missing from the map gives an empty history.
    const auto profile = m_networkProfiles->constFind(profileKey(*identifier));
    setHistory(profile != m_networkProfiles->cend() ? profile->metricHistory : MetricHistory());
}

void WiFiMonitor::recordLinkMinuteSample(const WiFiSnapshot &sample,
                                         const std::optional<WiFiNetworkIdentifier> &identifier)
{
    if (!m_providers.storeLinkMinutes)
        return;
    // The radio-off state is recognised by comparing the displayed name with the string table's
    // text, so both must come from the same wording and language.
    LinkMinuteSample minuteSample{
        .capturedAt = sample.capturedAt,
        .isOffline = sample.status == ConnectionStatus::Offline,
        .isRadioOff = sample.networkName.trimmed() == Strings::text(Strings::wifiTurnedOff),
        .signalDBm = double(sample.signalDBm),
        .noiseDBm = double(sample.noiseDBm),
        .snrDB = double(sample.snr),
        .linkRateMbps = double(sample.linkRateMbps),
        .pingMS = sample.pingMS,
        .qualityScore = double(sample.qualityScore),
        .bandLabel = sample.bandLabel,
        .channelLabel = sample.channelLabel,
    };
    // The name the network's profile keeps; its access point when it showed no name.
    if (identifier)
        minuteSample.networkName = identifier->ssid.isEmpty() ? identifier->bssid.value_or(QString()) : identifier->ssid;
    // m_openLinkMinute carries the unfinished minute from one sample to the next; the list holds
    // the minutes that are complete, and an empty one is not passed on.
    QList<LinkMinute> finished = foldLinkSample(m_openLinkMinute, minuteSample);
    if (!finished.isEmpty())
        m_providers.storeLinkMinutes(std::move(finished));
}

void WiFiMonitor::closeLinkMinute()
{
    // The leading :: selects the free function; without it the name would resolve to this method,
    // which takes no argument.
    if (auto minute = ::closeLinkMinute(m_openLinkMinute); minute && m_providers.storeLinkMinutes)
        m_providers.storeLinkMinutes({*minute});
}

void WiFiMonitor::clearLinkHistory()
{
    // Drops the open minute as well, otherwise samples from before the clearing would be stored
    // when that minute closes.
    m_openLinkMinute.reset();
    if (m_providers.clearLinkHistory)
        m_providers.clearLinkHistory();
}

// Decides at each sample whether to look up the external address: at once on a changed network,
// otherwise when the last result is old or no address is showing. Without a usable local address
// it cancels the lookup and shows the unavailable text.
void WiFiMonitor::refreshExternalIPAddressIfNeeded(const WiFiSnapshot &snapshot)
{
    const QString unavailable = Strings::text(Strings::wifiUnavailable);
    const QString fetching = Strings::text(Strings::ipAddressesFetching);
    const std::optional<QString> localAddress = usableLocalIPAddress(snapshot);
    if (!localAddress) {
        if (m_externalIPRefreshTask)
            m_externalIPRefreshTask->cancel();
        m_externalIPRefreshTask.reset();
        // Forgetting the key makes a return to the same network count as a change, which starts a
        // lookup straight away.
        m_lastExternalIPNetworkKey.reset();
        setExternalIPAddress(unavailable);
        return;
    }

    // A change in any of the three parts counts as another network, so a new local address on the
    // same router also triggers a lookup.
    const QString networkKey = snapshot.interfaceName + u'|' + *localAddress + u'|' + snapshot.routerAddress;
    if (m_lastExternalIPNetworkKey != networkKey) {
        m_lastExternalIPNetworkKey = networkKey;
        setExternalIPAddress(fetching);
    } else {
        // Same network: let a running lookup finish instead of restarting it at every refresh,
        // unless it has run so long that it will not (a provider that never answers).
        if (m_externalIPRefreshTask) {
            if (Timestamp::secondsBetween(m_externalIPLookupStartedAt, now()) < externalIPLookupLimitSeconds)
                return;
            m_externalIPRefreshTask->cancel();
            m_externalIPRefreshTask.reset();
            setExternalIPAddress(unavailable);
        }
        // The two status texts share the field with real addresses, so both are excluded before
        // its content counts as a result.
        const bool isShowingAddress = m_externalIPAddress != unavailable && m_externalIPAddress != fetching;
        const bool isRecent = Timestamp::secondsBetween(m_lastExternalIPRefreshAt, now())
            < externalIPRefreshIntervalSeconds;
        if (isRecent && isShowingAddress)
            return;
        // Otherwise look again. After a failure "Unavailable" stays on display meanwhile: on a
        // network without DNS or a way out every lookup fails, and flipping back to "Fetching..."
        // at each retry would show that most of the time.
    }

    m_externalIPLookupStartedAt = now();
    lookUpExternalIPAddress(replaceTask(m_externalIPRefreshTask));
}

QCoro::Task<> WiFiMonitor::lookUpExternalIPAddress(CancellationToken token)
{
    const auto provider = m_providers.externalIPAddress;
    QCoro::Task<std::optional<QString>> lookup = provider();
    const std::optional<QString> address = co_await lookup;
    // A lookup cancelled by a network change must not overwrite the newer state with the old
    // network's address.
    if (token.isCancelled())
        co_return;
    setExternalIPAddress(address.value_or(Strings::text(Strings::wifiUnavailable)));
    // Set after a failure too, but that does not delay the retry, because the unavailable text
    // does not count as a shown address.
    m_lastExternalIPRefreshAt = now();
    // An empty task tells the next refresh that no lookup is running.
    m_externalIPRefreshTask.reset();
}

// Stores the value before emitting, so slots read the new one. Like the two setters below, it
// emits even if the value is unchanged.
void WiFiMonitor::setSnapshot(const WiFiSnapshot &snapshot)
{
    m_snapshot = snapshot;
    Q_EMIT snapshotChanged();
}

void WiFiMonitor::setExternalIPAddress(const QString &address)
{
    m_externalIPAddress = address;
    Q_EMIT externalIPAddressChanged();
}

void WiFiMonitor::setHistory(const MetricHistory &history)
{
    m_history = history;
    Q_EMIT historyChanged();
}
