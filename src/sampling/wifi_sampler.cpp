// SPDX-License-Identifier: MIT
#include "wifi_sampler.h"

#include "ip_addresses.h"
#include "latency_probe.h"
#include "link_quality.h"
#include "sampling_log.h"
#include "string_table.h"
#include "wifi_labels.h"

#include <cmath>
#include <limits>

namespace {

/** Mbps rounded half away from zero; 0 for a reading that is not a sane number. */
qint64 roundedLinkRate(double transmitRateMbps)
{
    const double rounded = std::round(transmitRateMbps);
    if (!std::isfinite(rounded) || std::abs(rounded) >= double(std::numeric_limits<qint64>::max()))
        return 0;
    return qint64(rounded);
}

/** A sample without an adapter to read: none at all, or not the pinned one, which it names. */
WiFiSample absentAdapterSample(const QDateTime &capturedAt, const QString &pinnedInterface)
{
    if (pinnedInterface.isEmpty())
        return {noAdapterSnapshot(capturedAt), WiFiSampleData{}};
    return {adapterNotFoundSnapshot(capturedAt, pinnedInterface), WiFiSampleData{.interfaceName = pinnedInterface}};
}

QCoro::Task<WiFiSample> takeSample(std::shared_ptr<WiFiInterfaceSource> source, WiFiSamplerProbes probes,
                                   QString pinnedInterface)
{
    const QList<WiFiAdapterState> adapters = source->adapters();
    const std::optional<qsizetype> chosen = chooseWiFiAdapter(adapters, pinnedInterface);
    // Nothing to read also when the adapter was unplugged between the two calls.
    const std::optional<WiFiInterfaceReading> reading
        = chosen ? source->read(adapters.at(*chosen).name) : std::nullopt;
    if (!reading) {
        qCDebug(lcSampling) << "No Wi-Fi adapter to read" << pinnedInterface;
        co_return absentAdapterSample(probes.now(), pinnedInterface);
    }
    if (!reading->powerOn) {
        qCDebug(lcSampling) << "The radio of" << reading->interfaceName.value_or(QString()) << "is off";
        const WiFiSampleData data{.hasAdapter = true, .interfaceName = reading->interfaceName};
        co_return WiFiSample{poweredOffSnapshot(probes.now()), data};
    }

    const qint64 signalDBm = reading->rssiValue;
    const bool isNoiseEstimated = !reading->noiseMeasurement.has_value();
    const qint64 noiseDBm = reading->noiseMeasurement.value_or(referenceNoiseFloorDBm);
    const qint64 snr = signalToNoiseRatio(signalDBm, noiseDBm);
    const qint64 linkRateMbps = roundedLinkRate(reading->transmitRateMbps);
    const qint64 score = computeQualityScore(signalDBm, noiseDBm, linkRateMbps);
    const QString interfaceName = reading->interfaceName.value_or(QString());

    const std::optional<QString> routerAddress = probes.discoverRouterAddress(interfaceName);
    std::optional<double> pingMS;
    if (routerAddress) {
        // Named, not a temporary inside the co_await: GCC 12 destroys such temporaries twice.
        QCoro::Task<std::optional<double>> probing = probes.measureRouterLatency(*routerAddress);
        pingMS = co_await probing;
        qCDebug(lcSampling) << "Router" << *routerAddress << "latency (ms):" << pingMS.value_or(qQNaN());
    } else {
        qCDebug(lcSampling) << "No router found for" << interfaceName;
    }
    const ConnectionStatus status = classifyStatus(signalDBm, score);
    const QDateTime capturedAt = probes.now();

    const WiFiSampleData data{
        .hasAdapter = true,
        .isPoweredOn = true,
        .hasLink = signalDBm != 0,
        .interfaceName = reading->interfaceName,
        .ssid = reading->ssid,
        .localIPAddress = probes.localIPv4Address(interfaceName),
        .routerAddress = routerAddress,
        .channel = reading->wlanChannel,
        .phyMode = WiFiPHYMode(reading->activePHYMode),
    };
    const QString unavailable = Strings::text(Strings::wifiUnavailable);
    const WiFiSnapshot snapshot{
        .capturedAt = capturedAt,
        .interfaceName = reading->interfaceName.value_or(Strings::text(Strings::wifiInterface)),
        .networkName = reading->ssid.value_or(Strings::text(Strings::wifiConnected)),
        .bssid = reading->bssid,
        .localIPAddress = data.localIPAddress.value_or(unavailable),
        .routerAddress = routerAddress.value_or(unavailable),
        .bandLabel = bandLabel(reading->wlanChannel),
        .channelLabel = channelLabel(reading->wlanChannel),
        .phyLabel = phyLabel(reading->activePHYMode),
        .linkRateMbps = linkRateMbps,
        .snr = snr,
        .signalDBm = signalDBm,
        .noiseDBm = noiseDBm,
        .qualityScore = score,
        .pingMS = pingMS,
        .status = status,
        .statusDescription = describeStatus(status, snr, signalDBm, routerAddress, pingMS),
        .isNoiseEstimated = isNoiseEstimated,
    };
    co_return WiFiSample{snapshot, data};
}

} // namespace

WiFiSamplerProbes WiFiSamplerProbes::system(RouterAddressLookup discoverRouterAddress)
{
    return WiFiSamplerProbes{
        .discoverRouterAddress = std::move(discoverRouterAddress),
        .measureRouterLatency = [](QString address) { return ::measureRouterLatency(std::move(address)); },
        .localIPv4Address = [](const QString &interfaceName) { return ::localIPv4Address(interfaceName); },
        .now = QDateTime::currentDateTimeUtc,
    };
}

WiFiSampler::WiFiSampler(std::shared_ptr<WiFiInterfaceSource> source, WiFiSamplerProbes probes,
                         QString pinnedInterface)
    : m_source(std::move(source))
    , m_probes(std::move(probes))
    , m_pinnedInterface(std::move(pinnedInterface))
{
}

QCoro::Task<WiFiSnapshot> WiFiSampler::sample() const
{
    // Named, not a temporary inside the co_await: GCC 12 destroys such temporaries twice.
    QCoro::Task<WiFiSample> sampling = takeSample(m_source, m_probes, m_pinnedInterface);
    const WiFiSample sample = co_await sampling;
    co_return sample.snapshot;
}

QCoro::Task<WiFiSample> WiFiSampler::sampleWithData() const
{
    return takeSample(m_source, m_probes, m_pinnedInterface);
}

WiFiSnapshot poweredOffSnapshot(const QDateTime &capturedAt)
{
    // Nothing to read: the not-connected look, named for a radio that is off.
    WiFiSnapshot snapshot = placeholderSnapshot(capturedAt);
    snapshot.networkName = Strings::text(Strings::wifiTurnedOff);
    snapshot.statusDescription = Strings::text(Strings::wifiEnableForStats);
    return snapshot;
}

WiFiSnapshot noAdapterSnapshot(const QDateTime &capturedAt)
{
    WiFiSnapshot snapshot = placeholderSnapshot(capturedAt);
    snapshot.networkName = Strings::text(Strings::wifiNoAdapter);
    snapshot.statusDescription = Strings::text(Strings::wifiNoAdapterDescription);
    return snapshot;
}

WiFiSnapshot adapterNotFoundSnapshot(const QDateTime &capturedAt, const QString &pinnedInterface)
{
    WiFiSnapshot snapshot = placeholderSnapshot(capturedAt);
    snapshot.interfaceName = pinnedInterface;
    snapshot.networkName = Strings::format(Strings::wifiAdapterNotFound, {pinnedInterface});
    snapshot.statusDescription = Strings::format(Strings::wifiAdapterNotFoundDescription, {pinnedInterface});
    return snapshot;
}
