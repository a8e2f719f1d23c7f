// SPDX-License-Identifier: MIT
#include "ndt7_socket.h"

#include <QNetworkRequest>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>

using namespace Qt::StringLiterals;

QWebSocket *openNdt7Socket(const QUrl &url, const SpeedTestSettings &settings, QObject *parent)
{
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, parent);
    socket->setSslConfiguration(settings.sslConfiguration());
    socket->setMaxAllowedIncomingMessageSize(ndt7MaxMessageBytes);
    socket->setMaxAllowedIncomingFrameSize(ndt7MaxMessageBytes);

    QNetworkRequest request(url);
    request.setTransferTimeout(int(settings.timing.handshakeTimeout.count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // The options send the Sec-WebSocket-Protocol header and check the server's answer to it.
    QWebSocketHandshakeOptions options;
    options.setSubprotocols({u"net.measurementlab.ndt.v7"_s});
    socket->open(request, options);
    return socket;
}

void releaseAfterClose(QWebSocket *socket, std::chrono::milliseconds timeout, std::function<void()> onReleased)
{
    auto release = [socket, onReleased = std::move(onReleased), isDone = std::make_shared<bool>(false)] {
        if (std::exchange(*isDone, true))
            return;
        socket->abort();
        onReleased();
    };
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        release();
        return;
    }
    QObject::connect(socket, &QWebSocket::disconnected, socket, release);
    QTimer::singleShot(timeout, socket, release);
}
