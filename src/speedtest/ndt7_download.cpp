// SPDX-License-Identifier: MIT
#include "ndt7_download.h"

#include "ndt7_socket.h"

#include <QWebSocket>

Ndt7Download::Ndt7Download(QUrl url, SpeedTestSettings settings)
    : m_url(std::move(url))
    , m_settings(std::move(settings))
    , m_progressClock(m_settings.timing.progressInterval)
{
    m_promise.start();
    m_released.start();
    m_silenceTimer.setSingleShot(true);
    m_silenceTimer.setInterval(m_settings.timing.downloadSilence);
    m_limitTimer.setSingleShot(true);
    m_limitTimer.setTimerType(Qt::PreciseTimer);
    m_limitTimer.setInterval(m_settings.timing.downloadLimit);
    connect(&m_silenceTimer, &QTimer::timeout, this, [this] { finish(Ending::ByClient); });
    connect(&m_limitTimer, &QTimer::timeout, this, [this] { finish(Ending::ByClient); });
}

Ndt7Download::~Ndt7Download()
{
    if (!m_isFinished) {
        m_promise.addResult(0.0);
        m_promise.finish();
    }
    m_released.finish();
}

void Ndt7Download::start()
{
    m_clock.start();
    m_silenceTimer.start();
    m_socket = openNdt7Socket(m_url, m_settings, this);
    connect(m_socket, &QWebSocket::connected, this, [this] {
        m_silenceTimer.start();
        m_limitTimer.start();
    });
    // Counting frames keeps the binary path to one addition per frame.
    connect(m_socket, &QWebSocket::binaryFrameReceived, this, [this](const QByteArray &frame) {
        m_byteCount += frame.size();
        m_lastDataSeconds = elapsedSeconds();
        m_silenceTimer.start();
    });
    connect(m_socket, &QWebSocket::textMessageReceived, this, &Ndt7Download::readMeasurement);
    // The stream ends with the server's close frame; the closing handshake and
    // the TCP teardown after it carry no data and are not part of the figure.
    // A server that drops the connection instead ends it with its last data.
    connect(m_socket, &QWebSocket::aboutToClose, this, [this] {
        if (!m_closedAtSeconds)
            m_closedAtSeconds = elapsedSeconds();
    });
    connect(m_socket, &QWebSocket::disconnected, this, [this] { finish(Ending::ByServer); });
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this] { finish(Ending::ByServer); });
}

void Ndt7Download::readMeasurement(const QString &text)
{
    m_silenceTimer.start();
    m_lastDataSeconds = elapsedSeconds();
    auto measurement = parseMLabMeasurement(text.toUtf8());
    if (!measurement)
        return;
    m_latest = std::move(measurement);
    const double mbps = throughputMbps(m_latest, m_byteCount, elapsedSeconds(), TransferDirection::Download);
    if (mbps > 0 && m_progressClock.mayEmitNow())
        Q_EMIT progressed(mbps);
}

void Ndt7Download::finish(Ending ending)
{
    if (m_isFinished)
        return;
    m_isFinished = true;
    m_silenceTimer.stop();
    m_limitTimer.stop();
    double seconds = elapsedSeconds();
    if (m_closedAtSeconds)
        seconds = *m_closedAtSeconds;
    else if (ending == Ending::ByServer && m_lastDataSeconds > 0)
        seconds = m_lastDataSeconds;
    const double mbps = throughputMbps(m_latest, m_byteCount, seconds, TransferDirection::Download);
    m_promise.addResult(mbps);
    m_promise.finish();
    if (!m_socket) {
        m_released.finish();
        return;
    }
    m_socket->disconnect(this);
    m_socket->close(QWebSocketProtocol::CloseCodeGoingAway);
    releaseAfterClose(m_socket, m_settings.timing.closeTimeout, [this] { m_released.finish(); });
}

double Ndt7Download::elapsedSeconds() const
{
    return double(m_clock.nsecsElapsed()) / 1e9;
}
