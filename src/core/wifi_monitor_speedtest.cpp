// SPDX-License-Identifier: MIT
// The monitor's speed test: runs, results and history, the server list and the chosen server.
#include "wifi_monitor.h"

#include "bounded_list.h"
#include "monitor_log.h"
#include "string_table.h"

#include <QPointer>

namespace {

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

void WiFiMonitor::startSpeedTest()
{
    if (m_speedTestStatus.isRunning())
        return;
    setSpeedTestStatus(SpeedTestStatus::running(SpeedTestProgress{}));
    runSpeedTest();
}

QCoro::Task<> WiFiMonitor::runSpeedTest()
{
    QPointer<WiFiMonitor> self(this);
    std::optional<MLabServer> server = preferredSpeedTestServer();
    if (!server && !m_availableSpeedTestServers.isEmpty())
        server = m_availableSpeedTestServers.first().server;

    // Locate signs a server's addresses with a token that expires about a minute
    // later, so listed addresses are fetched afresh for every test; the stored
    // ones only stand in when Locate cannot be reached.
    if (server) {
        const auto locate = m_providers.fetchLocateResults;
        QCoro::Task<LocateResult> locating = locate();
        const LocateResult fresh = co_await locating;
        if (!self)
            co_return;
        if (const auto *servers = std::get_if<QList<MLabServer>>(&fresh))
            server = chooseFreshSpeedTestServer(*servers, server->machine);
    }

    const SpeedTestProgressHandler onProgress = [self](const SpeedTestProgress &progress) {
        if (self)
            self->setSpeedTestStatus(SpeedTestStatus::running(progress));
    };
    const auto run = m_providers.runSpeedTest;
    QCoro::Task<SpeedTestStatus> testing = run(server, onProgress, replaceTask(m_speedTestTask));
    const SpeedTestStatus status = co_await testing;
    if (!self)
        co_return;

    qCDebug(lcMonitor) << "Speed test ended:" << status.kindName() << status.messageValue();
    setSpeedTestStatus(status);
    if (const auto *snapshot = status.snapshot())
        recordSpeedTestSnapshot(*snapshot);
}

std::optional<MLabServer> WiFiMonitor::chooseFreshSpeedTestServer(const QList<MLabServer> &servers,
                                                                   const QString &machine)
{
    const auto listed = std::find_if(servers.cbegin(), servers.cend(),
                                     [&machine](const MLabServer &server) { return server.machine == machine; });
    if (listed != servers.cend())
        return *listed;
    // The machine is gone: the list changed, so show it, and test against the nearest one.
    applySpeedTestServers(servers);
    return servers.isEmpty() ? std::nullopt : std::optional(servers.first());
}

void WiFiMonitor::recordSpeedTestSnapshot(const SpeedTestSnapshot &snapshot)
{
    SpeedTestSnapshot recorded = snapshot;
    recorded.networkName = m_currentNetworkIdentifier
        ? std::optional(m_currentNetworkIdentifier->ssid)
        : std::nullopt;
    setSpeedTestStatus(SpeedTestStatus::completed(recorded));

    // The exporter's scheduled tests and `pelorin speedtest` add to the same stored history from
    // other processes: the result goes after what the store holds now, not after what this
    // monitor loaded at its start.
    const QList<SpeedTestSnapshot> before = storedSpeedTestHistory();
    QList<SpeedTestSnapshot> history = before;
    appendKeepingLast(history, recorded, speedTestHistoryLength);
    setSpeedTestHistory(history);

    if (const auto bytes = encodeSpeedTestSnapshot(recorded))
        m_preferencesStore->setData(key(PreferenceKey::lastSpeedTest), *bytes);
    // Added again to the history that is stored when the write lands, in case another process
    // saved one since.
    m_preferencesStore->updateData(key(PreferenceKey::speedTestHistory),
                                   [recorded, before](const std::optional<QByteArray> &stored) {
                                       QList<SpeedTestSnapshot> latest = before;
                                       if (const auto decoded = stored ? decodeSpeedTestHistory(*stored) : std::nullopt)
                                           latest = *decoded;
                                       appendKeepingLast(latest, recorded, speedTestHistoryLength);
                                       return encodeSpeedTestHistory(latest);
                                   });
    // A result is worth a write of its own, and the sooner it is saved, the sooner other processes see it.
    m_preferencesStore->flush();
}

QList<SpeedTestSnapshot> WiFiMonitor::storedSpeedTestHistory() const
{
    // Read as at start-up: the stored history, else the stored last result alone.
    if (const auto bytes = m_preferencesStore->data(key(PreferenceKey::speedTestHistory))) {
        if (const auto history = decodeSpeedTestHistory(*bytes))
            return history->mid(qMax<qsizetype>(0, history->size() - speedTestHistoryLength));
        // Unreadable: ours stands in for it, as it would have after loading it.
        return m_speedTestHistory;
    }
    if (const auto bytes = m_preferencesStore->data(key(PreferenceKey::lastSpeedTest))) {
        if (const auto last = decodeSpeedTestSnapshot(*bytes))
            return {*last};
    }
    return {};
}

QCoro::Task<> WiFiMonitor::refreshSpeedTestServers(bool isUserInitiated)
{
    if (m_isRefreshingSpeedTestServers)
        co_return;
    setRefreshingSpeedTestServers(true);
    if (isUserInitiated)
        setSpeedTestServerRefreshErrorMessage(std::nullopt);

    QPointer<WiFiMonitor> self(this);
    const auto locate = m_providers.fetchLocateResults;
    QCoro::Task<LocateResult> locating = locate();
    const LocateResult result = co_await locating;
    if (!self)
        co_return;

    if (const auto *servers = std::get_if<QList<MLabServer>>(&result)) {
        applySpeedTestServers(*servers);
    } else {
        QString message = std::get<SpeedTestError>(result).message;
        qCDebug(lcMonitor) << "The server list was not refreshed:" << message;
        if (message.isEmpty())
            message = Strings::text(Strings::speedTestServerNotFound);
        if (isUserInitiated)
            setSpeedTestServerRefreshErrorMessage(
                Strings::format(Strings::settingsSpeedTestServerRefreshFailed, {message}));
    }
    setRefreshingSpeedTestServers(false);
}

void WiFiMonitor::requestSpeedTestServerRefresh()
{
    if (!m_isRefreshingSpeedTestServers)
        refreshSpeedTestServers(true);
}

void WiFiMonitor::applySpeedTestServers(const QList<MLabServer> &servers)
{
    QList<SpeedTestServerOption> options;
    options.reserve(servers.size());
    for (const MLabServer &server : servers)
        options.append(SpeedTestServerOption{.server = server});
    setAvailableSpeedTestServers(options);
    setSpeedTestServerRefreshErrorMessage(std::nullopt);

    if (const auto bytes = encodeMLabServers(servers))
        m_preferencesStore->setData(key(PreferenceKey::cachedSpeedTestServers), *bytes);

    if (m_preferredSpeedTestServerMachine) {
        const bool isListed = std::any_of(servers.begin(), servers.end(), [this](const MLabServer &server) {
            return server.machine == *m_preferredSpeedTestServerMachine;
        });
        if (!isListed)
            setPreferredSpeedTestServerMachine(std::nullopt);
    }
}

void WiFiMonitor::setPreferredSpeedTestServerMachine(const std::optional<QString> &machine)
{
    m_preferredSpeedTestServerMachine = machine;
    Q_EMIT preferredSpeedTestServerMachineChanged();
    m_preferencesStore->setText(key(PreferenceKey::preferredSpeedTestServerMachine), machine);
}

void WiFiMonitor::clearStoredSpeedTestData()
{
    setSpeedTestStatus(SpeedTestStatus::idle());
    setSpeedTestHistory({});
    setPreferredSpeedTestServerMachine(std::nullopt);
    setAvailableSpeedTestServers({});
    setSpeedTestServerRefreshErrorMessage(std::nullopt);
    for (const char *name : {PreferenceKey::lastSpeedTest, PreferenceKey::speedTestHistory,
                             PreferenceKey::preferredSpeedTestServerMachine, PreferenceKey::cachedSpeedTestServers})
        m_preferencesStore->remove(key(name));
}

std::optional<MLabServer> WiFiMonitor::preferredSpeedTestServer() const
{
    if (!m_preferredSpeedTestServerMachine)
        return std::nullopt;
    for (const SpeedTestServerOption &option : m_availableSpeedTestServers) {
        if (option.server.machine == *m_preferredSpeedTestServerMachine)
            return option.server;
    }
    return std::nullopt;
}

QList<SpeedTestSnapshot> WiFiMonitor::displayedSpeedTestHistory() const
{
    if (!m_speedTestHistory.isEmpty())
        return m_speedTestHistory;
    if (const auto *snapshot = m_speedTestStatus.snapshot())
        return {*snapshot};
    return {};
}

void WiFiMonitor::setSpeedTestStatus(const SpeedTestStatus &status)
{
    // The displayed history follows the status only through its result: a progress report, four a
    // second during a test, leaves it, and the History list is not read again for it.
    const auto sameResult = [](const SpeedTestSnapshot *a, const SpeedTestSnapshot *b) {
        return a == b || (a && b && *a == *b);
    };
    const bool changesDisplayedHistory
        = m_speedTestHistory.isEmpty() && !sameResult(m_speedTestStatus.snapshot(), status.snapshot());
    m_speedTestStatus = status;
    Q_EMIT speedTestStatusChanged();
    if (changesDisplayedHistory)
        Q_EMIT displayedSpeedTestHistoryChanged();
}

void WiFiMonitor::setSpeedTestHistory(const QList<SpeedTestSnapshot> &history)
{
    m_speedTestHistory = history;
    Q_EMIT speedTestHistoryChanged();
    Q_EMIT displayedSpeedTestHistoryChanged();
}

void WiFiMonitor::setAvailableSpeedTestServers(const QList<SpeedTestServerOption> &servers)
{
    m_availableSpeedTestServers = servers;
    Q_EMIT availableSpeedTestServersChanged();
}

void WiFiMonitor::setRefreshingSpeedTestServers(bool isRefreshing)
{
    m_isRefreshingSpeedTestServers = isRefreshing;
    Q_EMIT isRefreshingSpeedTestServersChanged();
}

void WiFiMonitor::setSpeedTestServerRefreshErrorMessage(const std::optional<QString> &message)
{
    m_speedTestServerRefreshErrorMessage = message;
    Q_EMIT speedTestServerRefreshErrorMessageChanged();
}
