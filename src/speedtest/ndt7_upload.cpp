// SPDX-License-Identifier: MIT
#include "ndt7_upload.h"

#include "ndt7_socket.h"
#include "string_table.h"

#include <QSslSocket>
#include <QWebSocket>

namespace {

void configureSingleShot(QTimer &timer, std::chrono::milliseconds interval)
{
    timer.setSingleShot(true);
    timer.setInterval(interval);
}

} // namespace

Ndt7Upload::Ndt7Upload(QUrl url, SpeedTestSettings settings)
    : m_url(std::move(url))
    , m_settings(std::move(settings))
    , m_payload(messageBytes, '\x55')
    , m_progressClock(m_settings.timing.progressInterval)
{
    m_promise.start();
    m_released.start();
    configureSingleShot(m_handshakeTimer, m_settings.timing.handshakeTimeout);
    configureSingleShot(m_deadlineTimer, m_settings.timing.uploadDuration);
    // A coarse timer may fire late by 5 %, long enough for the server to end the test first.
    m_deadlineTimer.setTimerType(Qt::PreciseTimer);
    configureSingleShot(m_readerSilenceTimer, m_settings.timing.readerSilence);
    configureSingleShot(m_readerGraceTimer, m_settings.timing.readerGrace);
    connect(&m_handshakeTimer, &QTimer::timeout, this, &Ndt7Upload::fail);
    connect(&m_deadlineTimer, &QTimer::timeout, this, [this] {
        m_hasDeadlinePassed = true;
        // Before the handshake there is nothing to end; its own time-out decides.
        if (m_isConnected)
            endSending();
    });
    connect(&m_readerSilenceTimer, &QTimer::timeout, this, &Ndt7Upload::endReader);
    connect(&m_readerGraceTimer, &QTimer::timeout, this, &Ndt7Upload::endReader);
}

Ndt7Upload::~Ndt7Upload()
{
    if (!m_isFinished) {
        m_promise.addResult(SpeedTestError{Strings::text(Strings::speedTestUploadFailed)});
        m_promise.finish();
    }
    m_released.finish();
}

void Ndt7Upload::start()
{
    m_clock.start();
    m_deadlineTimer.start();
    m_handshakeTimer.start();
    m_socket = openNdt7Socket(m_url, m_settings, this);
    m_transport = m_socket->findChild<QSslSocket *>();

    connect(m_socket, &QWebSocket::connected, this, [this] {
        m_isConnected = true;
        m_handshakeTimer.stop();
        m_readerSilenceTimer.start();
        if (m_hasDeadlinePassed)
            endSending();
        else
            sendNext();
    });
    connect(m_socket, &QWebSocket::bytesWritten, this, &Ndt7Upload::checkSendCompleted);
    if (m_transport)
        connect(m_transport, &QSslSocket::encryptedBytesWritten, this, &Ndt7Upload::checkSendCompleted);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &Ndt7Upload::readMeasurement);
    // Binary messages carry no measurement, but they are messages: the reader is not silent.
    connect(m_socket, &QWebSocket::binaryFrameReceived, this, [this] {
        if (!m_isReaderDone)
            m_readerSilenceTimer.start();
    });
    connect(m_socket, &QWebSocket::disconnected, this, &Ndt7Upload::handleConnectionLoss);
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, &Ndt7Upload::handleConnectionLoss);
}

void Ndt7Upload::sendNext()
{
    if (m_socket->sendBinaryMessage(m_payload) != m_payload.size()) {
        fail();
        return;
    }
    m_isInFlight = true;
    checkSendCompleted();
}

bool Ndt7Upload::isSendPending() const
{
    return m_socket->bytesToWrite() > 0 || (m_transport && m_transport->encryptedBytesToWrite() > 0);
}

void Ndt7Upload::checkSendCompleted()
{
    // A message has left once the kernel took all of it, so one message is in flight at a time
    // and nothing piles up in user space when the link is slower than the machine.
    if (!m_isInFlight || m_isSendingDone || isSendPending())
        return;
    m_isInFlight = false;
    m_counter.add(messageBytes);
    // Sending straight from the write signal would nest writes inside Qt's flush; go round the loop.
    QMetaObject::invokeMethod(this, [this] {
        if (!m_isSendingDone && !m_isFinished)
            sendNext();
    }, Qt::QueuedConnection);
}

void Ndt7Upload::endSending()
{
    if (m_isSendingDone)
        return;
    m_isSendingDone = true;
    m_deadlineTimer.stop();
    m_socket->close(QWebSocketProtocol::CloseCodeNormal);
    if (m_isReaderDone)
        complete(throughputMbps(m_latest, m_counter.total(), elapsedSeconds(), TransferDirection::Upload));
    else
        m_readerGraceTimer.start();
}

void Ndt7Upload::readMeasurement(const QString &text)
{
    if (m_isReaderDone)
        return;
    m_readerSilenceTimer.start();
    auto measurement = parseMLabMeasurement(text.toUtf8());
    if (!measurement)
        return;
    m_latest = std::move(measurement);
    const double mbps = throughputMbps(m_latest, m_counter.total(), elapsedSeconds(), TransferDirection::Upload);
    if (mbps > 0 && m_progressClock.mayEmitNow())
        Q_EMIT progressed(mbps);
}

void Ndt7Upload::endReader()
{
    if (m_isReaderDone)
        return;
    m_isReaderDone = true;
    m_readerSilenceTimer.stop();
    m_readerGraceTimer.stop();
    if (m_isSendingDone) {
        // A server that never completes the closing handshake is cut off here.
        m_socket->abort();
        complete(throughputMbps(m_latest, m_counter.total(), elapsedSeconds(), TransferDirection::Upload));
    }
}

void Ndt7Upload::handleConnectionLoss()
{
    if (m_isFinished)
        return;
    if (!m_isSendingDone) {
        fail();
        return;
    }
    endReader();
}

void Ndt7Upload::fail()
{
    if (m_isFinished)
        return;
    m_isSendingDone = true;
    m_isReaderDone = true;
    m_socket->disconnect(this);
    m_socket->close(QWebSocketProtocol::CloseCodeAbnormalDisconnection);
    complete(SpeedTestError{Strings::text(Strings::speedTestUploadFailed)});
}

void Ndt7Upload::complete(UploadOutcome outcome)
{
    if (m_isFinished)
        return;
    m_isFinished = true;
    for (QTimer *timer : {&m_handshakeTimer, &m_deadlineTimer, &m_readerSilenceTimer, &m_readerGraceTimer})
        timer->stop();
    m_promise.addResult(std::move(outcome));
    m_promise.finish();
    m_socket->disconnect(this);
    releaseAfterClose(m_socket, m_settings.timing.closeTimeout, [this] { m_released.finish(); });
}

double Ndt7Upload::elapsedSeconds() const
{
    return double(m_clock.nsecsElapsed()) / 1e9;
}
