// SPDX-License-Identifier: MIT
#pragma once

#include "connection_limits.h"

#include <QTcpServer>

#include <atomic>

class QTcpSocket;

/**
 * The listening socket behind the exporter's HTTP server, holding each
 * connection to `ConnectionLimits`: the HTTP server of Qt 6.4 has no limit of
 * its own on connections, on the size of a request line or header block
 * (it buffers until the line ends) or on idle time. Every socket it accepts
 * is guarded before the HTTP server sees it.
 */
class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit GuardedTcpServer(ConnectionLimits limits, QObject *parent = nullptr);

    /** Connections open now; may be read from any thread. */
    [[nodiscard]] int openConnectionCount() const { return m_openConnections.load(); }
    /** The most connections that were open at once. */
    [[nodiscard]] int mostOpenConnectionCount() const { return m_mostOpenConnections.load(); }
    /** Connections taken, refused, closed for sending too much, and closed for idling, since the start. */
    [[nodiscard]] int acceptedConnectionCount() const { return m_acceptedConnections.load(); }
    [[nodiscard]] int refusedConnectionCount() const { return m_refusedConnections.load(); }
    [[nodiscard]] int oversizedRequestCount() const { return m_oversizedRequests.load(); }
    [[nodiscard]] int idleClosedCount() const { return m_idleClosed.load(); }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    void refuse(QTcpSocket *socket);
    void guard(QTcpSocket *socket);

    ConnectionLimits m_limits;
    std::atomic<int> m_openConnections = 0;
    std::atomic<int> m_mostOpenConnections = 0;
    std::atomic<int> m_acceptedConnections = 0;
    std::atomic<int> m_refusedConnections = 0;
    std::atomic<int> m_oversizedRequests = 0;
    std::atomic<int> m_idleClosed = 0;
};
