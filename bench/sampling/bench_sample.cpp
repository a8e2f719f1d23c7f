// SPDX-License-Identifier: MIT
// Time per sample: the nl80211 read of this machine's Wi-Fi interface, the whole
// sample over it (router lookup and latency probe included), and the whole sample over a
// fake source with instant probes. The baseline is reading the same link by running
// `iw` (link, station dump, survey dump), as a sampler that shells out would.
#include "nl80211_interface_source.h"
#include "router_discovery.h"
#include "wifi_sampler.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class FixedSource : public WiFiInterfaceSource
{
public:
    [[nodiscard]] QList<WiFiAdapterState> adapters() override { return {WiFiAdapterState{u"wlan0"_s, true, true}}; }

    [[nodiscard]] std::optional<WiFiInterfaceReading> read(const QString &) override
    {
        return WiFiInterfaceReading{
            .powerOn = true,
            .rssiValue = -54,
            .noiseMeasurement = -92,
            .transmitRateMbps = 866.7,
            .wlanChannel = WiFiChannelRecord{36, WiFiBand::FiveGHz},
            .activePHYMode = int(WiFiPHYMode::IEEE80211ac),
            .interfaceName = u"wlan0"_s,
            .ssid = u"Bench"_s,
            .bssid = u"02:00:00:00:04:00"_s,
        };
    }
};

WiFiSamplerProbes instantProbes()
{
    return WiFiSamplerProbes{
        .discoverRouterAddress = [](const QString &) { return std::optional(u"192.168.1.1"_s); },
        .measureRouterLatency = [](QString) -> QCoro::Task<std::optional<double>> { co_return 2.5; },
        .localIPv4Address = [](const QString &) { return std::optional(u"192.168.1.20"_s); },
        .now = QDateTime::currentDateTimeUtc,
    };
}

/** Median and 90th percentile in microseconds of `count` runs of `work`. */
void measure(QTextStream &out, const QString &what, int count, const std::function<void()> &work)
{
    std::vector<double> micros;
    micros.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        micros.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    out << what.leftJustified(52) << " median " << QString::number(micros[micros.size() / 2], 'f', 1).rightJustified(9)
        << " us   p90 " << QString::number(micros[micros.size() * 9 / 10], 'f', 1).rightJustified(9) << " us   (n="
        << count << ")\n";
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const int count = application.arguments().size() > 1 ? application.arguments().at(1).toInt() : 100;

    const auto fake = std::make_shared<FixedSource>();
    const WiFiSampler fakeSampler(fake, instantProbes());
    measure(out, u"sample(), fake source, instant probes"_s, count, [&] { (void)QCoro::waitFor(fakeSampler.sample()); });

    const auto real = std::make_shared<Nl80211InterfaceSource>();
    const QList<WiFiAdapterState> adapters = real->adapters();
    const auto chosen = chooseWiFiAdapter(adapters);
    const auto reading = chosen ? real->read(adapters.at(*chosen).name) : std::nullopt;
    if (!reading || !reading->powerOn || !reading->interfaceName) {
        out << "no Wi-Fi interface that is on here: the nl80211 figures need one (run it in the rig)\n";
        return 0;
    }
    measure(out, u"nl80211 read (interfaces, station, survey)"_s, count, [&] {
        const QList<WiFiAdapterState> now = real->adapters();
        (void)real->read(now.at(*chooseWiFiAdapter(now)).name);
    });
    const auto routerLookup = [](const QString &interfaceName) { return discoverRouterAddress(interfaceName); };
    const WiFiSampler realSampler(real, WiFiSamplerProbes::system(routerLookup));
    measure(out, u"sample(), nl80211, router lookup and probe"_s, count, [&] { (void)QCoro::waitFor(realSampler.sample()); });

    const QString iw = QStandardPaths::findExecutable(u"iw"_s);
    if (!iw.isEmpty()) {
        const QString name = *reading->interfaceName;
        // Each run starts three processes: a few tens are enough for a median.
        measure(out, u"baseline: iw link + station dump + survey dump"_s, std::min(count, 20), [&] {
            for (const QStringList &arguments : {QStringList{u"dev"_s, name, u"link"_s},
                                                 QStringList{u"dev"_s, name, u"station"_s, u"dump"_s},
                                                 QStringList{u"dev"_s, name, u"survey"_s, u"dump"_s}}) {
                QProcess process;
                process.start(iw, arguments);
                process.waitForFinished();
            }
        });
    }
    return 0;
}
