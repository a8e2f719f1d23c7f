// SPDX-License-Identifier: MIT
#pragma once

#include <sys/resource.h>

/** CPU seconds (user and system) this process has used so far, all its threads together. */
inline double processCPUSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
