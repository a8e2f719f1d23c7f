// SPDX-License-Identifier: MIT
// For the Wi-Fi rig's checks: samples the link as the app does, one process for
// the whole run, every half second for the given seconds, and prints each sample
// as one line of JSON. A check can so see adapters come, go and swap while the
// same sampler keeps running:  rig_sample_watch [seconds]
#include "default_providers.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const int seconds = application.arguments().value(1, u"30"_s).toInt();

    WiFiMonitorProviders providers;
    addSamplingProviders(providers, EndpointSettings());
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < seconds * 1000) {
        QCoro::Task<WiFiSnapshot> sampling = providers.sample();
        const WiFiSnapshot snapshot = QCoro::waitFor(sampling);
        const QJsonObject line{
            {"interfaceName"_L1, snapshot.interfaceName},
            {"networkName"_L1, snapshot.networkName},
            {"bandLabel"_L1, snapshot.bandLabel},
            {"channelLabel"_L1, snapshot.channelLabel},
        };
        std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
        QThread::msleep(500);
    }
    return 0;
}
