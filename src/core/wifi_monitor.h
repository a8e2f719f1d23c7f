// SPDX-License-Identifier: MIT
#pragma once

#include "cancellation.h"
#include "link_minute.h"
#include "channel_traffic.h"
#include "metric_history.h"
#include "mlab_server.h"
#include "monitor_providers.h"
#include "network_profile.h"
#include "preferences_store.h"
#include "speed_test_records.h"
#include "wifi_band.h"
#include "wifi_snapshot.h"

#include <QCoroTask>

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

/** One choice of polling interval; the five choices are `WiFiMonitor::pollingIntervalOptions`. */
struct PollingIntervalOption
{
    Q_GADGET
    Q_PROPERTY(double seconds MEMBER seconds)
    Q_PROPERTY(double id MEMBER seconds)

public:
    double seconds = 0;

    friend bool operator==(const PollingIntervalOption &, const PollingIntervalOption &) = default;
};

/** How a monitor is built: where it stores, what it reads, what time it is. */
struct WiFiMonitorOptions
{
    /** Where state persists; the user's store when none is given. */
    std::shared_ptr<PreferencesStore> preferencesStore;
    /** Start polling right after construction (the app does). */
    bool autoStart = true;
    WiFiMonitorProviders providers;
    /** The wall clock; tests replace it. */
    std::function<QDateTime()> now;
};

/**
 * The one model of Pelorin: the live link, its history per network, the
 * external address, channel traffic, the speed test and the two settings.
 * Views read its properties and call its operations; nothing else changes
 * its state. Every assignment notifies, also when the value is unchanged.
 * Lives on the main thread; work that leaves it comes back before touching
 * any state, and a cancelled task changes nothing.
 */
class WiFiMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(WiFiSnapshot snapshot READ snapshot NOTIFY snapshotChanged)
    Q_PROPERTY(QString externalIPAddress READ externalIPAddress NOTIFY externalIPAddressChanged)
    Q_PROPERTY(MetricHistory history READ history NOTIFY historyChanged)
    Q_PROPERTY(SpeedTestStatus speedTestStatus READ speedTestStatus NOTIFY speedTestStatusChanged)
    Q_PROPERTY(QList<SpeedTestSnapshot> speedTestHistory READ speedTestHistory NOTIFY speedTestHistoryChanged)
    Q_PROPERTY(QList<SpeedTestSnapshot> displayedSpeedTestHistory READ displayedSpeedTestHistory NOTIFY displayedSpeedTestHistoryChanged)
    Q_PROPERTY(QList<SpeedTestServerOption> availableSpeedTestServers READ availableSpeedTestServers NOTIFY availableSpeedTestServersChanged)
    Q_PROPERTY(bool isRefreshingSpeedTestServers READ isRefreshingSpeedTestServers NOTIFY isRefreshingSpeedTestServersChanged)
    // Each optional reaches the views as a value (empty or invalid when absent) and a flag that tells.
    Q_PROPERTY(QString speedTestServerRefreshErrorMessage READ speedTestServerRefreshErrorText NOTIFY speedTestServerRefreshErrorMessageChanged)
    Q_PROPERTY(bool hasSpeedTestServerRefreshError READ hasSpeedTestServerRefreshError NOTIFY speedTestServerRefreshErrorMessageChanged)
    Q_PROPERTY(QList<WiFiChannelTraffic> channelTraffic READ channelTraffic NOTIFY channelTrafficChanged)
    Q_PROPERTY(QString channelTrafficErrorMessage READ channelTrafficErrorText NOTIFY channelTrafficErrorMessageChanged)
    Q_PROPERTY(bool hasChannelTrafficError READ hasChannelTrafficError NOTIFY channelTrafficErrorMessageChanged)
    Q_PROPERTY(QDateTime channelTrafficScannedAt READ channelTrafficScanDate NOTIFY channelTrafficScannedAtChanged)
    Q_PROPERTY(bool hasChannelTrafficScan READ hasChannelTrafficScan NOTIFY channelTrafficScannedAtChanged)
    Q_PROPERTY(bool isScanningChannelTraffic READ isScanningChannelTraffic NOTIFY isScanningChannelTrafficChanged)
    /** Written through `preferSpeedTestServer` and `preferNearestSpeedTestServer`. */
    Q_PROPERTY(QString preferredSpeedTestServerMachine READ preferredSpeedTestServerMachineText NOTIFY preferredSpeedTestServerMachineChanged)
    Q_PROPERTY(bool hasPreferredSpeedTestServerMachine READ hasPreferredSpeedTestServerMachine NOTIFY preferredSpeedTestServerMachineChanged)
    Q_PROPERTY(double pollingInterval READ pollingInterval WRITE setPollingInterval NOTIFY pollingIntervalChanged)

public:
    static constexpr std::array<double, 5> pollingIntervalOptions = {1, 2.5, 5, 10, 30};
    static constexpr double defaultPollingInterval = 2.5;
    static constexpr double channelScanIntervalSeconds = 12;
    static constexpr double externalIPRefreshIntervalSeconds = 120;
    /** A lookup still running after this long has failed; the next refresh starts another. */
    static constexpr double externalIPLookupLimitSeconds = 30;

    explicit WiFiMonitor(WiFiMonitorOptions options, QObject *parent = nullptr);
    ~WiFiMonitor() override;

    /** The polling option closest to `seconds`; ties go to the smaller one. */
    [[nodiscard]] static double nearestPollingInterval(double seconds);

    // Observable state
    [[nodiscard]] bool isEnabled() const { return m_isEnabled; }
    void setEnabled(bool isEnabled);
    [[nodiscard]] const WiFiSnapshot &snapshot() const { return m_snapshot; }
    [[nodiscard]] const QString &externalIPAddress() const { return m_externalIPAddress; }
    [[nodiscard]] const MetricHistory &history() const { return m_history; }
    [[nodiscard]] const SpeedTestStatus &speedTestStatus() const { return m_speedTestStatus; }
    [[nodiscard]] const QList<SpeedTestSnapshot> &speedTestHistory() const { return m_speedTestHistory; }
    [[nodiscard]] const QList<SpeedTestServerOption> &availableSpeedTestServers() const { return m_availableSpeedTestServers; }
    [[nodiscard]] bool isRefreshingSpeedTestServers() const { return m_isRefreshingSpeedTestServers; }
    [[nodiscard]] const std::optional<QString> &speedTestServerRefreshErrorMessage() const { return m_speedTestServerRefreshErrorMessage; }
    [[nodiscard]] const QList<WiFiChannelTraffic> &channelTraffic() const { return m_channelTraffic; }
    [[nodiscard]] const std::optional<QString> &channelTrafficErrorMessage() const { return m_channelTrafficErrorMessage; }
    [[nodiscard]] const std::optional<QDateTime> &channelTrafficScannedAt() const { return m_channelTrafficScannedAt; }
    /** Whether a scan asked for with `refreshChannelTraffic` is still running (it may take seconds). */
    [[nodiscard]] bool isScanningChannelTraffic() const { return m_isScanningChannelTraffic; }
    [[nodiscard]] const std::optional<QString> &preferredSpeedTestServerMachine() const { return m_preferredSpeedTestServerMachine; }
    /** Chooses the server for later tests and stores the choice; nothing means the nearest server. */
    void setPreferredSpeedTestServerMachine(const std::optional<QString> &machine);
    /** The settings' picker: tests run against `machine` from now on. */
    Q_INVOKABLE void preferSpeedTestServer(const QString &machine) { setPreferredSpeedTestServerMachine(machine); }
    /** The settings' picker: tests run against the nearest server from now on. */
    Q_INVOKABLE void preferNearestSpeedTestServer() { setPreferredSpeedTestServerMachine(std::nullopt); }
    [[nodiscard]] double pollingInterval() const { return m_pollingInterval; }
    /** Snaps to the nearest option, stores it and, while polling, restarts the timer with one refresh now. */
    void setPollingInterval(double seconds);

    // Lifecycle and the refresh cycle
    /** Starts polling; runs once. */
    Q_INVOKABLE void start();
    /** (Re)creates the timer and asks for one refresh now. */
    void schedulePolling();
    /** Stops the timer and cancels all monitoring work. */
    void stopPolling();
    /** Starts one refresh cycle unless paused or one is already running. */
    Q_INVOKABLE void requestRefresh();

    // Network identity and profiles
    [[nodiscard]] const NetworkProfileMap &networkProfiles() const { return *m_networkProfiles; }
    [[nodiscard]] const std::optional<WiFiNetworkIdentifier> &currentNetworkIdentifier() const { return m_currentNetworkIdentifier; }
    [[nodiscard]] const MetricHistory &transientHistory() const { return m_transientHistory; }
    void handleNetworkChange(const std::optional<WiFiNetworkIdentifier> &identifier);
    void updateNetworkProfile(const WiFiNetworkIdentifier &identifier,
                              const std::function<void(WiFiNetworkProfile &)> &mutate);
    void saveNetworkProfiles();

    // Channel traffic
    /** Scans now with fresh results, off the main thread; a second press replaces the first. */
    Q_INVOKABLE void refreshChannelTraffic();
    /** The recommendation of the live scan, else the one saved for the current network. */
    [[nodiscard]] QList<qint64> recommendedChannels(WiFiBand band) const;
    /** When the saved recommendation for `band` was scanned, if one is saved for this network. */
    [[nodiscard]] std::optional<QDateTime> savedRecommendationDate(WiFiBand band) const;

    // Speed test
    /** Starts one test unless one is running; the status shows progress at once. */
    Q_INVOKABLE void startSpeedTest();
    /** Asks Locate for the server list; a second request while one runs is dropped. */
    QCoro::Task<> refreshSpeedTestServers(bool isUserInitiated);
    /** The settings' Refresh button: a user-initiated refresh unless one is running. */
    Q_INVOKABLE void requestSpeedTestServerRefresh();
    /** Publishes and caches a server list, dropping a preferred machine it lacks. */
    void applySpeedTestServers(const QList<MLabServer> &servers);
    /** Adds a completed test to the history and stores it, with the current network's name. */
    void recordSpeedTestSnapshot(const SpeedTestSnapshot &snapshot);
    /** Forgets results, history, server list and choice; profiles and interval stay. */
    Q_INVOKABLE void clearStoredSpeedTestData();

    // Link history
    /** Forgets the kept minutes of the link, the one being filled included. */
    Q_INVOKABLE void clearLinkHistory();
    /** Hands the minute being filled to the link history now (polling stops, the app ends). */
    void closeLinkMinute();
    /** The listed server of the preferred machine, if it is listed. */
    [[nodiscard]] std::optional<MLabServer> preferredSpeedTestServer() const;
    /** The history, or the last result alone when the history is empty. */
    [[nodiscard]] QList<SpeedTestSnapshot> displayedSpeedTestHistory() const;

Q_SIGNALS:
    void isEnabledChanged();
    void snapshotChanged();
    void externalIPAddressChanged();
    void historyChanged();
    void speedTestStatusChanged();
    void speedTestHistoryChanged();
    void displayedSpeedTestHistoryChanged();
    void availableSpeedTestServersChanged();
    void isRefreshingSpeedTestServersChanged();
    void speedTestServerRefreshErrorMessageChanged();
    void channelTrafficChanged();
    void channelTrafficErrorMessageChanged();
    void channelTrafficScannedAtChanged();
    void isScanningChannelTrafficChanged();
    /** A profile changed or another network is current: the recommendation queries may answer differently. */
    void networkProfilesChanged();
    void preferredSpeedTestServerMachineChanged();
    void pollingIntervalChanged();

private:
    [[nodiscard]] QDateTime now() const;

    void loadPersistedState();
    QCoro::Task<> performRefresh(bool includeChannelScan, CancellationToken token);
    void finishRefresh(const CancellationToken &token);
    void recordSample(const WiFiSnapshot &sample, const std::optional<WiFiNetworkIdentifier> &identifier);
    void recordLinkMinuteSample(const WiFiSnapshot &sample, const std::optional<WiFiNetworkIdentifier> &identifier);
    void refreshExternalIPAddressIfNeeded(const WiFiSnapshot &snapshot);
    QCoro::Task<> lookUpExternalIPAddress(CancellationToken token);
    QCoro::Task<> scanChannelTrafficOnDemand(CancellationToken token);
    void publishChannelTraffic(const WiFiChannelTrafficScan &scan, const QDateTime &scannedAt);
    void setScanningChannelTraffic(bool isScanning);
    QCoro::Task<> runSpeedTest();
    /** The speed-test history the store holds now, other processes' results included. */
    [[nodiscard]] QList<SpeedTestSnapshot> storedSpeedTestHistory() const;
    /** The fresh entry of `machine`, else the first fresh server with the fresh list applied. */
    std::optional<MLabServer> chooseFreshSpeedTestServer(const QList<MLabServer> &servers, const QString &machine);

    void setSnapshot(const WiFiSnapshot &snapshot);
    void setExternalIPAddress(const QString &address);
    void setHistory(const MetricHistory &history);
    void setSpeedTestStatus(const SpeedTestStatus &status);
    void setSpeedTestHistory(const QList<SpeedTestSnapshot> &history);
    void setAvailableSpeedTestServers(const QList<SpeedTestServerOption> &servers);
    void setRefreshingSpeedTestServers(bool isRefreshing);
    void setSpeedTestServerRefreshErrorMessage(const std::optional<QString> &message);

    // The optionals as the views read them: a value, and a flag that tells whether there is one.
    [[nodiscard]] QString speedTestServerRefreshErrorText() const { return m_speedTestServerRefreshErrorMessage.value_or(QString()); }
    [[nodiscard]] bool hasSpeedTestServerRefreshError() const { return m_speedTestServerRefreshErrorMessage.has_value(); }
    [[nodiscard]] QString channelTrafficErrorText() const { return m_channelTrafficErrorMessage.value_or(QString()); }
    [[nodiscard]] bool hasChannelTrafficError() const { return m_channelTrafficErrorMessage.has_value(); }
    [[nodiscard]] QDateTime channelTrafficScanDate() const { return m_channelTrafficScannedAt.value_or(QDateTime()); }
    [[nodiscard]] bool hasChannelTrafficScan() const { return m_channelTrafficScannedAt.has_value(); }
    [[nodiscard]] QString preferredSpeedTestServerMachineText() const { return m_preferredSpeedTestServerMachine.value_or(QString()); }
    [[nodiscard]] bool hasPreferredSpeedTestServerMachine() const { return m_preferredSpeedTestServerMachine.has_value(); }

    // Observable state
    bool m_isEnabled = true;
    WiFiSnapshot m_snapshot;
    QString m_externalIPAddress;
    MetricHistory m_history;
    SpeedTestStatus m_speedTestStatus;
    QList<SpeedTestSnapshot> m_speedTestHistory;
    QList<SpeedTestServerOption> m_availableSpeedTestServers;
    bool m_isRefreshingSpeedTestServers = false;
    std::optional<QString> m_speedTestServerRefreshErrorMessage;
    QList<WiFiChannelTraffic> m_channelTraffic;
    std::optional<QString> m_channelTrafficErrorMessage;
    std::optional<QDateTime> m_channelTrafficScannedAt;
    bool m_isScanningChannelTraffic = false;
    std::optional<QString> m_preferredSpeedTestServerMachine;
    double m_pollingInterval = defaultPollingInterval;

    // Private state
    QTimer m_timer;
    bool m_isRefreshing = false;
    bool m_hasStarted = false;
    QDateTime m_lastChannelScanAt;
    QDateTime m_lastExternalIPRefreshAt;
    QDateTime m_externalIPLookupStartedAt;
    std::optional<CancellationToken> m_refreshTask;
    std::optional<CancellationToken> m_channelTrafficRefreshTask;
    std::optional<CancellationToken> m_externalIPRefreshTask;
    /** The running speed test's, cancelled only when the monitor goes: a test outlives the panel. */
    std::optional<CancellationToken> m_speedTestTask;
    std::shared_ptr<PreferencesStore> m_preferencesStore;
    WiFiMonitorProviders m_providers;
    std::function<QDateTime()> m_now;
    /** Shared with the store, which encodes it when the bytes are due. */
    std::shared_ptr<NetworkProfileMap> m_networkProfiles;
    std::optional<WiFiNetworkIdentifier> m_currentNetworkIdentifier;
    MetricHistory m_transientHistory;
    std::optional<QString> m_lastExternalIPNetworkKey;
    /** The minute of the link history being filled. */
    std::optional<OpenLinkMinute> m_openLinkMinute;
};

Q_DECLARE_METATYPE(PollingIntervalOption)
