// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <chrono>

/**
 * What one client may cost the exporter. A scrape is one small GET, so
 * these sit far above what Prometheus needs and far below what could hurt.
 */
struct ConnectionLimits
{
    /** Connections open at once; one more is answered 503 and closed. */
    int maxConnections = 64;
    /** Bytes a client may send before it is answered: request line, headers and any body. */
    qint64 maxRequestBytes = 8 * 1024;
    /**
     * A connection is closed when it has gone this long without an answer:
     * from its opening, or since its last answer. A request that dribbles in
     * slower than that never holds a place.
     */
    std::chrono::milliseconds idleTimeout{10'000};
};
