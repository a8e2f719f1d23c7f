// SPDX-License-Identifier: MIT
#include "metrics_http_server.h"

#include "exporter_log.h"
#include "exposition.h"
#include "guarded_tcp_server.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

struct MetricsHttpServer::Page
{
    QMutex mutex;
    QByteArray body;
};

MetricsHttpServer::MetricsHttpServer(ConnectionLimits limits)
    : m_limits(limits)
    , m_metrics(std::make_shared<Page>())
{
    m_thread.setObjectName(u"pelorin-exporter-http"_s);
    m_threadContext = new QObject;
    m_threadContext->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_threadContext, &QObject::deleteLater);
    m_thread.start();
}

MetricsHttpServer::~MetricsHttpServer()
{
    // The server and its sockets belong to the thread: they go there, before it ends.
    QMetaObject::invokeMethod(
        m_threadContext,
        [this] {
            delete m_httpServer;
            m_httpServer = nullptr;
            delete m_tcpServer; // when the HTTP server did not own it
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

std::variant<ListenAddress, ListenFailure> MetricsHttpServer::listen(const ListenAddress &address)
{
    std::variant<ListenAddress, ListenFailure> outcome = ListenFailure{};
    QMetaObject::invokeMethod(
        m_threadContext,
        [this, &address, &outcome] {
            auto *tcpServer = new GuardedTcpServer(m_limits);
            if (!tcpServer->listen(address.address, address.port)) {
                outcome = ListenFailure{tcpServer->errorString()};
                delete tcpServer;
                return;
            }
            auto *httpServer = new QHttpServer;
            const std::shared_ptr<Page> metrics = m_metrics;
            httpServer->route(u"/metrics"_s, QHttpServerRequest::Method::Get, [metrics] {
                QMutexLocker locker(&metrics->mutex);
                return QHttpServerResponse(QByteArray(Exposition::contentType), QByteArray(metrics->body));
            });
            httpServer->route(u"/"_s, QHttpServerRequest::Method::Get, [] {
                return QHttpServerResponse("text/html; charset=utf-8"_ba, exporterLandingPage());
            });
            // Takes the listening socket as its child.
            httpServer->bind(tcpServer);
            m_httpServer = httpServer;
            m_tcpServer = tcpServer;
            outcome = ListenAddress{tcpServer->serverAddress(), tcpServer->serverPort()};
            qCDebug(lcExporter) << "Listening on" << std::get<ListenAddress>(outcome).authority();
        },
        Qt::BlockingQueuedConnection);
    return outcome;
}

void MetricsHttpServer::setMetrics(QByteArray exposition)
{
    QMutexLocker locker(&m_metrics->mutex);
    m_metrics->body = std::move(exposition);
}

int MetricsHttpServer::openConnectionCount() const
{
    return m_tcpServer ? m_tcpServer->openConnectionCount() : 0;
}

QByteArray exporterLandingPage()
{
    return "<!DOCTYPE html>\n"
           "<html lang=\"en\">\n"
           "<head><meta charset=\"utf-8\"><title>Pelorin exporter</title></head>\n"
           "<body>\n"
           "<h1>Pelorin exporter</h1>\n"
           "<p>The Wi-Fi link of this computer in the Prometheus text format: "
           "<a href=\"/metrics\">/metrics</a>.</p>\n"
           "</body>\n"
           "</html>\n"_ba;
}
