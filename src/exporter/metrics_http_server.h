// SPDX-License-Identifier: MIT
#pragma once

#include "connection_limits.h"
#include "guarded_tcp_server.h"
#include "listen_address.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QThread>

#include <memory>
#include <variant>

class QHttpServer;

/** Why the server could not listen, for the user. */
struct ListenFailure
{
    QString message;
};

/**
 * Serves /metrics (the text the owner last set) and / (a short page naming
 * the endpoint) over HTTP on a thread of its own, so a scrape is answered at
 * once whatever the sampling thread is doing. Each connection is held to
 * `ConnectionLimits`.
 */
class MetricsHttpServer
{
public:
    explicit MetricsHttpServer(ConnectionLimits limits = {});
    ~MetricsHttpServer();
    MetricsHttpServer(const MetricsHttpServer &) = delete;
    MetricsHttpServer &operator=(const MetricsHttpServer &) = delete;

    /** Starts listening; the address actually bound (the port chosen for 0), or why not. */
    [[nodiscard]] std::variant<ListenAddress, ListenFailure> listen(const ListenAddress &address);

    /** What the next scrape of /metrics gets. Any thread. */
    void setMetrics(QByteArray exposition);

    /** Connections open now. Any thread. */
    [[nodiscard]] int openConnectionCount() const;
    [[nodiscard]] const GuardedTcpServer *tcpServer() const { return m_tcpServer; }

private:
    struct Page;

    ConnectionLimits m_limits;
    std::shared_ptr<Page> m_metrics;
    QThread m_thread;
    /** Lives on m_thread, so work can be handed to it; goes when the thread ends. */
    QObject *m_threadContext = nullptr;
    /** Live on m_thread; made and destroyed there. */
    QHttpServer *m_httpServer = nullptr;
    QPointer<GuardedTcpServer> m_tcpServer;
};

/** The page at /: what this is and where the metrics are. */
[[nodiscard]] QByteArray exporterLandingPage();
