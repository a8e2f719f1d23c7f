// SPDX-License-Identifier: MIT
#include "default_providers.h"

#include "locate_client.h"
#include "speed_test_run.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

namespace {

/** The process's one HTTP client for Locate, on the main thread, living as long as the application. */
QNetworkAccessManager *sharedNetwork()
{
    static QPointer<QNetworkAccessManager> network;
    if (!network)
        network = new QNetworkAccessManager(QCoreApplication::instance());
    return network;
}

} // namespace

void addSpeedTestProviders(WiFiMonitorProviders &providers, const EndpointSettings &endpoints)
{
    SpeedTestSettings settings;
    settings.locateHost = endpoints.locate;
    settings.additionalCACertificates = endpoints.additionalCACertificates;
    providers.fetchLocateResults = [settings] { return fetchLocateResults(sharedNetwork(), settings); };
    // The engine's test ends on its own within its time limits.
    providers.runSpeedTest = [settings](std::optional<MLabServer> server, SpeedTestProgressHandler onProgress, CancellationToken) {
        return runSpeedTest(sharedNetwork(), settings, std::move(server), std::move(onProgress));
    };
}
