// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QUrl>

/** The ndt7 subprotocol token, asked for in the handshake and required in the answer. */
inline constexpr char ndt7Subprotocol[] = "net.measurementlab.ndt.v7";

/** A server's answer head may take this much before the upgrade counts as failed. */
inline constexpr qsizetype ndt7LongestResponseHeadBytes = 16 * 1024;

/**
 * The HTTP request that opens an ndt7 test on `url`: a GET that asks to
 * upgrade to a WebSocket with `key` (16 random bytes, base64) and the ndt7
 * subprotocol.
 */
[[nodiscard]] QByteArray ndt7UpgradeRequest(const QUrl &url, const QByteArray &key, const QByteArray &userAgent);

/** The Sec-WebSocket-Accept value a server answers to `key`. */
[[nodiscard]] QByteArray webSocketAcceptFor(const QByteArray &key);

/**
 * Whether a response head (status line and headers, up to the blank line)
 * switches to a WebSocket for `key` with the ndt7 subprotocol and no extension.
 * M-Lab answers 400 to a request without the subprotocol; any answer but a
 * proper 101 fails the test.
 */
[[nodiscard]] bool isNdt7UpgradeAccepted(QByteArrayView head, const QByteArray &key);
