// SPDX-License-Identifier: MIT
#pragma once

#include "speed_test_settings.h"

#include <QUrl>

#include <chrono>
#include <functional>

class QObject;
class QWebSocket;

/** ndt7 lets either side send messages of up to 16 MiB. */
inline constexpr quint64 ndt7MaxMessageBytes = 16 * 1024 * 1024;

/**
 * A WebSocket that opens `url` with the ndt7 subprotocol, our trust store and
 * room for 16 MiB messages. Handshake failures show up as the socket's errors.
 */
[[nodiscard]] QWebSocket *openNdt7Socket(const QUrl &url, const SpeedTestSettings &settings, QObject *parent);

/**
 * Calls `onReleased` once the closed `socket` has finished its closing
 * handshake, or after `timeout` with the socket aborted, whichever is first.
 */
void releaseAfterClose(QWebSocket *socket, std::chrono::milliseconds timeout, std::function<void()> onReleased);
