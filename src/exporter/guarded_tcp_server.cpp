// SPDX-License-Identifier: MIT
#include "guarded_tcp_server.h"

#include "exporter_log.h"

#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

constexpr char busyAnswer[] = "HTTP/1.1 503 Service Unavailable\r\n"
                              "Content-Type: text/plain; charset=utf-8\r\n"
                              "Content-Length: 33\r\n"
                              "Connection: close\r\n"
                              "\r\n"
                              "Too many connections; try again.\n";

/** Whether these request bytes carry "Connection: close" (any case, with or without the space). */
bool asksToClose(QByteArray requestBytes)
{
    requestBytes = requestBytes.toLower();
    return requestBytes.contains("\nconnection: close") || requestBytes.contains("\nconnection:close");
}

/** A refused client gets this long to take its answer before the socket goes. */
constexpr std::chrono::milliseconds refusalGrace{1000};

} // namespace

GuardedTcpServer::GuardedTcpServer(ConnectionLimits limits, QObject *parent)
    : QTcpServer(parent)
    , m_limits(limits)
{
}

void GuardedTcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    if (m_openConnections.load() >= m_limits.maxConnections) {
        refuse(socket);
        return;
    }
    guard(socket);
    // The HTTP server takes it from here; it deletes the socket when the connection ends.
    addPendingConnection(socket);
}

void GuardedTcpServer::refuse(QTcpSocket *socket)
{
    ++m_refusedConnections;
    qCDebug(lcExporter) << "Refused a connection from" << socket->peerAddress() << ": too many open";
    socket->write(busyAnswer, qint64(sizeof busyAnswer - 1));
    socket->disconnectFromHost();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A client that never reads its answer must not keep the socket.
    QTimer::singleShot(refusalGrace, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

void GuardedTcpServer::guard(QTcpSocket *socket)
{
    ++m_acceptedConnections;
    m_mostOpenConnections = std::max(m_mostOpenConnections.load(), ++m_openConnections);
    // The place is free as soon as the connection is closed, whoever closed it, not only once the
    // socket is deleted a turn of the event loop later: clients that reconnect at once find it free.
    auto isCounted = std::make_shared<bool>(true);
    const auto release = [this, isCounted] {
        if (std::exchange(*isCounted, false))
            --m_openConnections;
    };
    connect(socket, &QTcpSocket::disconnected, this, release);
    connect(socket, &QObject::destroyed, this, release);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);

    // A bounded read buffer keeps each arrival bounded; one byte over the limit shows a request too large,
    // also when the HTTP server has stopped reading (it does after some parse errors, leaving the rest).
    socket->setReadBufferSize(m_limits.maxRequestBytes + 1);

    auto *idleTimer = new QTimer(socket);
    idleTimer->setSingleShot(true);
    idleTimer->setInterval(m_limits.idleTimeout);
    connect(idleTimer, &QTimer::timeout, socket, [this, socket] {
        ++m_idleClosed;
        qCDebug(lcExporter) << "Closed an idle connection from" << socket->peerAddress();
        socket->abort();
    });
    idleTimer->start();

    // Bytes received since the last answer. This slot is connected before the HTTP server's, so it sees
    // each arrival before the server parses it.
    auto received = std::make_shared<qint64>(0);
    auto isClosedAfterAnswer = std::make_shared<bool>(false);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received, isClosedAfterAnswer] {
        *received += socket->bytesAvailable();
        // The HTTP server of Qt 6.4 keeps the connection after answering a request that asked it to close;
        // closing it here frees the place at once instead of when the client's own close arrives.
        if (asksToClose(socket->peek(socket->bytesAvailable())))
            *isClosedAfterAnswer = true;
        if (*received <= m_limits.maxRequestBytes)
            return;
        ++m_oversizedRequests;
        qCDebug(lcExporter) << "Closed a connection from" << socket->peerAddress() << "that sent" << *received
                            << "bytes without being answered";
        // After this delivery of readyRead: the HTTP server reads the socket in the same delivery.
        QTimer::singleShot(0, socket, &QTcpSocket::abort);
    });
    connect(socket, &QTcpSocket::bytesWritten, socket, [socket, idleTimer, received, isClosedAfterAnswer] {
        // An answer has gone out in full: the next request starts afresh, or the connection ends as asked.
        if (socket->bytesToWrite() > 0)
            return;
        if (*isClosedAfterAnswer) {
            socket->disconnectFromHost();
            return;
        }
        *received = 0;
        idleTimer->start();
    });
}
