// SPDX-License-Identifier: MIT
// Failed external-address lookups back to back on a network whose resolver never answers (a
// network namespace of this process's own, as in the tests; needs root): time per lookup, and the
// process's threads and open descriptors after each, so that anything piling up shows.
// bench_failed_lookups [count]
#include "ip_addresses.h"
#include "silent_network_namespace.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

int entriesIn(const QString &folder)
{
    return int(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const SilentNetworkNamespace network(u"bench-lookups"_s, SilentNetworkNamespace::Resolver::Silent);
    if (const QString why = network.whyUnavailable() + network.setUpFailure(); !why.isEmpty()) {
        out << "bench_failed_lookups: " << why << '\n';
        return 1;
    }
    const int count = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    const QList<QUrl> services{QUrl(u"https://ipecho.pelorin.test/?format=json"_s), QUrl(u"https://plain.pelorin.test/"_s)};

    int firstThreads = 0;
    int firstDescriptors = 0;
    int mostThreads = 0;
    int mostDescriptors = 0;
    qint64 longestMS = 0;
    for (int lookup = 1; lookup <= count; ++lookup) {
        QElapsedTimer timer;
        timer.start();
        const auto address = QCoro::waitFor(fetchExternalIPAddress(services));
        const qint64 elapsedMS = timer.elapsed();
        const int threads = entriesIn(u"/proc/self/task"_s);
        const int descriptors = entriesIn(u"/proc/self/fd"_s);
        if (lookup == 1) {
            firstThreads = threads;
            firstDescriptors = descriptors;
        }
        mostThreads = std::max(mostThreads, threads);
        mostDescriptors = std::max(mostDescriptors, descriptors);
        longestMS = std::max(longestMS, elapsedMS);
        out << "lookup " << lookup << ": " << (address ? *address : u"none"_s) << " in " << elapsedMS << " ms, "
            << threads << " threads, " << descriptors << " descriptors\n";
        out.flush();
    }
    out << "longest lookup " << longestMS << " ms (bound " << ipEchoTimeout.count() << " ms per time-out)\n"
        << "threads: most " << mostThreads << ", after the first lookup " << firstThreads << " (ratio "
        << QString::number(double(mostThreads) / firstThreads, 'f', 2) << ")\n"
        << "descriptors: most " << mostDescriptors << ", after the first lookup " << firstDescriptors << " (ratio "
        << QString::number(double(mostDescriptors) / firstDescriptors, 'f', 2) << ")\n";
    return 0;
}
