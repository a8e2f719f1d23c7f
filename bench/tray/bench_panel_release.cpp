// SPDX-License-Identifier: MIT
// What a released panel gives back, and what an open costs: the demo's live monitor runs alone,
// then the panel is built, shown, walked through its three tabs, reopened 20 times while it is
// kept, hidden and released as the tray app releases it, a few times over (5 by default). Prints
// the process's own pages (heap, stacks) and the pages of the files it maps (libraries, fonts),
// before the first open, while open, and after each release, before and after the freed heap is
// handed back (malloc_trim); and the time from the open to the first drawn frame: the first open
// of the process, opens after a release, and warm reopens (a show). Needs a display or offscreen:
//   xvfb-run -a build/bench/tray/bench_panel_release [cycles]
#include "demo_providers.h"
#include "location_authorizer.h"
#include "panel_window.h"
#include "wifi_monitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>

namespace {

struct Resident
{
    double ownMB = 0;
    double filesMB = 0;
    double heapInUseMB = 0;

    static Resident now()
    {
        Resident resident;
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                const QList<QByteArray> fields = line.simplified().split(' ');
                if (fields.size() < 2)
                    continue;
                if (fields[0] == "RssAnon:")
                    resident.ownMB = fields[1].toDouble() / 1024;
                else if (fields[0] == "RssFile:")
                    resident.filesMB = fields[1].toDouble() / 1024;
            }
        }
        const struct mallinfo2 heap = mallinfo2();
        resident.heapInUseMB = double(heap.uordblks + heap.hblkhd) / (1024 * 1024);
        return resident;
    }

    void print(const char *moment) const
    {
        std::printf("%-34s own %6.1f MB + files %6.1f MB = %6.1f MB resident; heap in use %6.1f MB\n", moment, ownMB, filesMB,
                    ownMB + filesMB, heapInUseMB);
    }
};

/** Resident kB per mapped file (anonymous mappings under "[anonymous]"). */
QHash<QByteArray, qint64> residentByMapping()
{
    QHash<QByteArray, qint64> resident;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return resident;
    QByteArray name;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.isEmpty())
            continue;
        if (fields[0].contains('-') && fields.size() >= 5)
            name = fields.size() >= 6 ? fields[5] : QByteArray("[anonymous]");
        else if (fields[0] == "Rss:" && fields.size() >= 2)
            resident[name] += fields[1].toLongLong();
    }
    return resident;
}

/** The mappings that grew most between `before` and `after`. */
void printGrowth(const QHash<QByteArray, qint64> &before, const QHash<QByteArray, qint64> &after, int count)
{
    QList<std::pair<qint64, QByteArray>> growth;
    for (auto mapping = after.cbegin(); mapping != after.cend(); ++mapping)
        growth.append({mapping.value() - before.value(mapping.key()), mapping.key()});
    std::sort(growth.begin(), growth.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (int index = 0; index < std::min<qsizetype>(count, growth.size()); ++index)
        std::printf("  %+7.1f MB  %s\n", double(growth[index].first) / 1024, growth[index].second.constData());
}

void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitForFrame(QQuickWindow &window, int limitMS)
{
    QEventLoop loop;
    bool hasDrawn = false;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &loop, [&] {
        hasDrawn = true;
        loop.quit();
    });
    QTimer::singleShot(limitMS, &loop, &QEventLoop::quit);
    loop.exec();
    return hasDrawn;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication application(argc, argv);
    const int cycles = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    WiFiMonitor monitor({std::make_shared<InMemoryPreferencesStore>(), true, demoProviders(DemoScenario::Live), {}});
    LocationAuthorizer locationAuthorizer(std::make_unique<AlwaysAuthorizedLocationSource>(), std::nullopt, {});
    runEventsFor(3000);
    malloc_trim(0);
    const Resident never = Resident::now();
    const QHash<QByteArray, qint64> neverMappings = residentByMapping();
    never.print("before the first open");

    Resident lastReleased;
    QList<double> rebuiltMS;
    QList<double> warmMS;
    double firstMS = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        QElapsedTimer clock;
        clock.start();
        auto panel = std::make_unique<PanelWindow>(&monitor, &locationAuthorizer, PanelWindow::Mode::Popover);
        panel->show();
        if (!waitForFrame(*panel, 5000)) {
            std::fprintf(stderr, "cycle %d: the panel drew no frame\n", cycle);
            return 1;
        }
        const double openMS = double(clock.nsecsElapsed()) / 1e6;
        if (cycle == 1)
            firstMS = openMS;
        else
            rebuiltMS.append(openMS);
        for (int reopen = 0; reopen < 20; ++reopen) {
            panel->hide();
            runEventsFor(50);
            clock.restart();
            panel->show();
            if (!waitForFrame(*panel, 5000)) {
                std::fprintf(stderr, "cycle %d: a reopened panel drew no frame\n", cycle);
                return 1;
            }
            warmMS.append(double(clock.nsecsElapsed()) / 1e6);
        }
        for (const char *tab : {"internetSpeed", "channelTraffic", "wifiStats"}) {
            panel->contentView()->setProperty("activeDashboardTab", QString::fromLatin1(tab));
            waitForFrame(*panel, 2000);
            runEventsFor(300);
        }
        if (cycle == 1)
            Resident::now().print("open, after the three tabs");
        panel->hide();
        runEventsFor(100);
        panel.reset();
        // What the views left for deleteLater goes too.
        runEventsFor(100);
        const Resident released = Resident::now();
        malloc_trim(0);
        lastReleased = Resident::now();
        std::printf("cycle %d\n", cycle);
        released.print("  released");
        lastReleased.print("  released, heap handed back");
    }
    const auto median = [](QList<double> times) {
        std::sort(times.begin(), times.end());
        return times.isEmpty() ? 0.0 : times.at(times.size() / 2);
    };
    std::printf("open to first frame: first open %.1f ms; after a release, median %.1f ms of %lld; warm reopen, median %.1f ms of %lld\n",
                firstMS, median(rebuiltMS), qlonglong(rebuiltMS.size()), median(warmMS), qlonglong(warmMS.size()));
    std::printf("where the resident memory that stayed lies (growth per mapping since before the first open):\n");
    printGrowth(neverMappings, residentByMapping(), 12);
    std::printf("after %d releases: %+.1f MB resident against before the first open (own %+.1f MB, files %+.1f MB)\n", cycles,
                lastReleased.ownMB + lastReleased.filesMB - never.ownMB - never.filesMB, lastReleased.ownMB - never.ownMB,
                lastReleased.filesMB - never.filesMB);
    return 0;
}
