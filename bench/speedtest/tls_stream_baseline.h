// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <future>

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

/**
 * An ndt7 download server as lean as the raw stream: one connection on
 * loopback, the WebSocket handshake by hand, then binary messages from 8 KiB
 * doubling while under 1/16 of what was sent, up to 16 MiB, written straight
 * with SSL_write for `seconds`, and a close. So the engine, not a Qt server,
 * sets the pace. The server ends by itself.
 */
struct RawNdt7DownloadServer
{
    quint16 port = 0;
    /** The server thread's CPU seconds, once it has ended. */
    std::future<double> cpuSeconds;
};
[[nodiscard]] RawNdt7DownloadServer startRawNdt7DownloadServer(const QString &certificatePath, const QString &keyPath,
                                                               double seconds);
