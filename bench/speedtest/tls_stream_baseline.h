// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

/** What one raw TLS stream achieved. */
struct TlsStreamFigures
{
    double gigabitsPerSecond = 0;
    double clientCPUSeconds = 0;
};

/**
 * The machine's single-connection TLS limit: a server thread writes one TLS
 * stream over loopback for `seconds` with plain OpenSSL calls, a client thread
 * reads and discards it, verifying the server against `caPath`.
 */
[[nodiscard]] TlsStreamFigures measureRawTlsStream(const QString &certificatePath, const QString &keyPath,
                                                   const QString &caPath, double seconds);
