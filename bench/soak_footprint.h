// SPDX-License-Identifier: MIT
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

/** What a long run holds at one moment: resident memory and open file descriptors. */
struct ProcessFootprint
{
    double residentMB = 0;
    int openDescriptors = 0;
    /** What the program holds on the heap, allocated and not yet freed; the rest of the heap's pages are the allocator's. */
    double heapInUseMB = 0;
    double heapArenaMB = 0;

    /** Now, after handing freed memory back to the system, so the figure is what is in use. */
    [[nodiscard]] static ProcessFootprint now()
    {
        malloc_trim(0);
        ProcessFootprint footprint;
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (statm.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> pages = statm.readAll().split(' ');
            if (pages.size() > 1)
                footprint.residentMB = pages[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
        }
        const struct mallinfo2 heap = mallinfo2();
        footprint.heapInUseMB = double(heap.uordblks + heap.hblkhd) / (1024 * 1024);
        footprint.heapArenaMB = double(heap.arena + heap.hblkhd) / (1024 * 1024);
        footprint.openDescriptors = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size());
        return footprint;
    }
};

/**
 * Prints the footprint at the start, after warm-up and at the end, and whether the run kept to
 * the goals: at most 1 MB more resident memory after warm-up, no more descriptors. True when it did.
 */
inline bool reportFootprints(const ProcessFootprint &start, const ProcessFootprint &warm, const ProcessFootprint &end)
{
    const double growthMB = end.residentMB - warm.residentMB;
    const int descriptorGrowth = end.openDescriptors - warm.openDescriptors;
    std::printf("resident memory:  start %7.2f MB, after warm-up %7.2f MB, end %7.2f MB: growth %+.2f MB (goal <= 1 MB)\n",
                start.residentMB, warm.residentMB, end.residentMB, growthMB);
    std::printf("heap in use:      start %7.2f MB, after warm-up %7.2f MB, end %7.2f MB (of %.2f MB the allocator holds)\n",
                start.heapInUseMB, warm.heapInUseMB, end.heapInUseMB, end.heapArenaMB);
    std::printf("open descriptors: start %7d,    after warm-up %7d,    end %7d:    growth %+d (goal 0)\n",
                start.openDescriptors, warm.openDescriptors, end.openDescriptors, descriptorGrowth);
    const bool kept = growthMB <= 1.0 && descriptorGrowth <= 0;
    std::printf("%s\n", kept ? "goals met" : "GOALS MISSED");
    return kept;
}
