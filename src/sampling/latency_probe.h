// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroTask>

#include <QList>
#include <QString>

#include <optional>

/** The ports a router is probed on, in order. */
inline const QList<quint16> latencyProbePorts = {53, 80, 443};
inline constexpr double latencyProbeTimeoutSeconds = 1.0;

/**
 * One timed TCP connection attempt to a dotted IPv4 address: the milliseconds
 * from just before connect() until the peer accepted or refused, either of
 * which proves a round trip. Nothing when the address is not IPv4 text (no
 * socket is opened), on any other error, or after `timeoutSeconds` without an
 * answer. Blocks the calling thread.
 */
[[nodiscard]] std::optional<double> probeTCPConnect(const QString &host, quint16 port, double timeoutSeconds);

/**
 * The router's latency: `probeTCPConnect` on each of `ports` in turn, on the
 * thread pool, until one answers. The caller suspends without blocking and
 * resumes on its own thread; nothing when no port answered.
 */
[[nodiscard]] QCoro::Task<std::optional<double>> measureRouterLatency(QString address,
                                                                     QList<quint16> ports = latencyProbePorts);
