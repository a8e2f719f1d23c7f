// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>

#include <optional>

/** Application-level counters of the side that sent a measurement. */
struct MLabAppInfo
{
    /** Microseconds since the sender started the test. */
    std::optional<qint64> elapsedTimeMicroseconds;
    std::optional<qint64> numBytes;

    friend bool operator==(const MLabAppInfo &, const MLabAppInfo &) = default;
};

/** The two kernel counters of a server's TCP_INFO that the upload figure can use. */
struct MLabTCPInfo
{
    qint64 bytesReceived = 0;
    /** Microseconds since the server started the test. */
    qint64 elapsedTimeMicroseconds = 0;

    friend bool operator==(const MLabTCPInfo &, const MLabTCPInfo &) = default;
};

/** One ndt7 measurement message, reduced to what the figures need. */
struct MLabMeasurement
{
    std::optional<MLabAppInfo> appInfo;
    std::optional<MLabTCPInfo> tcpInfo;

    friend bool operator==(const MLabMeasurement &, const MLabMeasurement &) = default;
};

enum class TransferDirection { Download, Upload };

/**
 * Reads a text message as a measurement. Not JSON, not an object, or an
 * `AppInfo` of the wrong shape: no measurement. `TCPInfo` is read leniently:
 * when its counters are missing or of the wrong type it is simply absent.
 */
[[nodiscard]] std::optional<MLabMeasurement> parseMLabMeasurement(QByteArrayView utf8);

/**
 * Decimal Mbps of a transfer: the server's application counters when they are
 * usable; for an upload then the server's kernel count of received bytes
 * (the client's own count includes whatever still sits in local buffers);
 * else the client's byte count over the elapsed time; else 0.
 */
[[nodiscard]] double throughputMbps(const std::optional<MLabMeasurement> &latest, qint64 byteCount,
                                    double elapsedSeconds, TransferDirection direction);
