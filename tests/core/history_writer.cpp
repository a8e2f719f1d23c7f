// SPDX-License-Identifier: MIT
// A process that adds speed-test results to a shared preferences file through the monitor, as the
// app, `pelorin speedtest` and the exporter's scheduled tests do, for tst_store_sharing. It loads the
// file, says "ready", waits for a line on standard input, then records <count> results named
// "<name> <n>" as fast as it can and says "done".
#include "settings_preferences_store.h"
#include "timestamp.h"
#include "wifi_monitor.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const int count = QByteArray(argv[3]).toInt();

    WiFiMonitor monitor(WiFiMonitorOptions{.preferencesStore = SettingsPreferencesStore::atPath(path), .autoStart = false});
    std::printf("ready\n");
    std::fflush(stdout);
    QTextStream(stdin).readLine();
    for (int n = 0; n < count; ++n) {
        monitor.recordSpeedTestSnapshot(SpeedTestSnapshot{
            .testedAt = Timestamp::fromSecondsSinceReferenceDate(800000000 + n),
            .downloadMbps = 100,
            .uploadMbps = 20,
            .serverName = QStringLiteral("%1 %2").arg(name).arg(n),
            .providerName = QStringLiteral("Measurement Lab"),
        });
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
