// SPDX-License-Identifier: MIT
#include "ndt7_connection.h"

#include "ndt7_handshake.h"

#include <QScopedValueRollback>
#include <QSslSocket>
#include <QtEndian>

Ndt7Connection::Ndt7Connection(SpeedTestSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
    m_handshakeTimer.setSingleShot(true);
    m_handshakeTimer.setInterval(m_settings.timing.handshakeTimeout);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(m_settings.timing.closeTimeout);
    connect(&m_handshakeTimer, &QTimer::timeout, this, [this] {
        dropSocket();
        end();
    });
    connect(&m_closeTimer, &QTimer::timeout, this, [this] {
        // A server that never finishes the closing handshake is cut off.
        dropSocket();
        end();
        release();
    });
}

Ndt7Connection::~Ndt7Connection()
{
    if (m_socket)
        m_socket->disconnect(this);
}

void Ndt7Connection::open(const QUrl &url)
{
    m_url = url;
    QByteArray keyBytes(16, Qt::Uninitialized);
    m_maskKeys.fillRange(reinterpret_cast<quint32 *>(keyBytes.data()), keyBytes.size() / 4);
    m_key = keyBytes.toBase64();

    m_socket = new QSslSocket(this);
    m_socket->setSslConfiguration(m_settings.sslConfiguration());
    m_socket->setReadBufferSize(ndt7ReadBufferBytes);
    connect(m_socket, &QSslSocket::encrypted, this, &Ndt7Connection::sendUpgradeRequest);
    connect(m_socket, &QSslSocket::readyRead, this, &Ndt7Connection::readIncoming);
    connect(m_socket, &QSslSocket::encryptedBytesWritten, this, &Ndt7Connection::checkSendCompleted);
    connect(m_socket, &QSslSocket::bytesWritten, this, &Ndt7Connection::checkSendCompleted);
    connect(m_socket, &QSslSocket::disconnected, this, &Ndt7Connection::handleSocketGone);
    // Any error ends the test, certificate errors included: they are never ignored.
    connect(m_socket, &QSslSocket::errorOccurred, this, &Ndt7Connection::handleSocketGone);
    m_handshakeTimer.start();
    m_socket->connectToHostEncrypted(url.host(), quint16(url.port(443)));
}

void Ndt7Connection::sendUpgradeRequest()
{
    if (m_state != State::Connecting)
        return;
    m_state = State::Upgrading;
    m_socket->write(ndt7UpgradeRequest(m_url, m_key, speedTestUserAgent()));
}

void Ndt7Connection::readIncoming()
{
    // A write may decrypt incoming data and report it from inside the socket; a read already
    // under way picks it up itself.
    if (m_isReading)
        return;
    const QScopedValueRollback reading(m_isReading, true);
    if (m_state == State::Upgrading && !readUpgradeResponse())
        return;
    readFrames();
    reportBinary();
}

bool Ndt7Connection::readUpgradeResponse()
{
    const QByteArray pending = m_socket->peek(qMin(m_socket->bytesAvailable(), ndt7LongestResponseHeadBytes));
    const qsizetype headBytes = pending.indexOf("\r\n\r\n");
    if (headBytes < 0) {
        if (pending.size() >= ndt7LongestResponseHeadBytes) {
            dropSocket();
            end();
        }
        return false;
    }
    m_socket->skip(headBytes + 4);
    if (!isNdt7UpgradeAccepted(QByteArrayView(pending).first(headBytes), m_key)) {
        dropSocket();
        end();
        return false;
    }
    m_state = State::Open;
    m_handshakeTimer.stop();
    Q_EMIT opened();
    return m_state == State::Open || m_state == State::Closing;
}

void Ndt7Connection::readFrames()
{
    while (m_state == State::Open || m_state == State::Closing) {
        if (!m_frame) {
            const WebSocketHeaderRead read = readServerFrameHeader(m_socket->peek(webSocketLongestHeaderBytes));
            if (std::holds_alternative<WebSocketNeedMoreBytes>(read))
                return;
            if (const auto *violation = std::get_if<WebSocketViolation>(&read)) {
                violate(violation->closeCode);
                return;
            }
            const auto header = std::get<WebSocketFrameHeader>(read);
            if (!header.isControl()) {
                const auto message = m_messages.accept(header);
                if (const auto *violation = std::get_if<WebSocketViolation>(&message)) {
                    violate(violation->closeCode);
                    return;
                }
                m_frameMessage = std::get<WebSocketOpcode>(message);
            }
            m_socket->skip(header.headerBytes);
            m_frame = header;
            m_payloadLeft = header.payloadBytes;
        }
        if (m_payloadLeft > 0) {
            const qint64 available = qMin(m_socket->bytesAvailable(), m_payloadLeft);
            if (available <= 0)
                return;
            qint64 taken = 0;
            if (m_frame->isControl()) {
                const QByteArray part = m_socket->read(available);
                m_controlPayload += part;
                taken = part.size();
            } else if (m_frameMessage == WebSocketOpcode::Text) {
                const QByteArray part = m_socket->read(available);
                m_textMessage += part;
                taken = part.size();
                m_hasUnreportedText = true;
            } else {
                // Binary payload is only counted: skipping frees the TLS socket's buffer without a copy.
                taken = m_socket->skip(available);
                m_unreportedBinaryBytes += qMax<qint64>(0, taken);
            }
            if (taken <= 0)
                return;
            m_payloadLeft -= taken;
        }
        if (m_payloadLeft == 0)
            finishFrame();
    }
}

void Ndt7Connection::finishFrame()
{
    const WebSocketFrameHeader header = *std::exchange(m_frame, std::nullopt);
    if (header.isControl()) {
        handleControlFrame(header.opcode);
        return;
    }
    if (m_frameMessage == WebSocketOpcode::Text && header.isFinal) {
        reportBinary();
        m_hasUnreportedText = false;
        const QByteArray message = std::exchange(m_textMessage, QByteArray());
        Q_EMIT textReceived(message);
    }
}

void Ndt7Connection::handleControlFrame(WebSocketOpcode opcode)
{
    const QByteArray payload = std::exchange(m_controlPayload, QByteArray());
    if (opcode == WebSocketOpcode::Ping) {
        if (!m_hasSentClose)
            writeFrame(WebSocketOpcode::Pong, payload);
        return;
    }
    if (opcode != WebSocketOpcode::Close)
        return;
    reportBinary();
    if (!m_hasSentClose) {
        // Answer with the server's own code; the server then closes the TCP connection.
        writeFrame(WebSocketOpcode::Close, QByteArrayView(payload).first(qMin<qsizetype>(payload.size(), 2)));
        m_hasSentClose = true;
    }
    m_state = State::Closing;
    // Both sides have said goodbye: nothing more will come, so there is no need to wait for the
    // server to close the TCP connection first. Not from inside the socket's own read.
    QMetaObject::invokeMethod(m_socket, [socket = m_socket] { socket->disconnectFromHost(); }, Qt::QueuedConnection);
    if (m_isReleaseWanted && !m_closeTimer.isActive())
        m_closeTimer.start();
    Q_EMIT closeReceived();
    end();
}

void Ndt7Connection::reportBinary()
{
    if (m_unreportedBinaryBytes > 0)
        Q_EMIT binaryReceived(std::exchange(m_unreportedBinaryBytes, 0));
    if (std::exchange(m_hasUnreportedText, false))
        Q_EMIT textArriving();
}

void Ndt7Connection::violate(quint16 closeCode)
{
    reportBinary();
    if (!m_hasSentClose) {
        QByteArray code(2, Qt::Uninitialized);
        qToBigEndian(closeCode, code.data());
        writeFrame(WebSocketOpcode::Close, code);
        m_hasSentClose = true;
    }
    dropSocket();
    end();
    if (m_isReleaseWanted)
        release();
}

void Ndt7Connection::writeFrame(WebSocketOpcode opcode, QByteArrayView payload)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    writeMaskedClientFrame(m_outgoing, opcode, payload, m_maskKeys.generate());
    m_socket->write(m_outgoing);
    // Straight to the kernel rather than on the socket's next turn of the event loop; but not
    // from inside the socket's own signals, where its next turn comes soon enough.
    if (m_isWriting || m_isReading)
        return;
    const QScopedValueRollback writing(m_isWriting, true);
    m_socket->flush();
}

Ndt7Connection::SendResult Ndt7Connection::sendBinary(QByteArrayView payload)
{
    if (m_state != State::Open || m_isAwaitingSend)
        return SendResult::Failed;
    writeFrame(WebSocketOpcode::Binary, payload);
    // Flushing also reads: the server may have closed or dropped the connection meanwhile.
    if (m_state != State::Open)
        return SendResult::Failed;
    if (isSendPending()) {
        m_isAwaitingSend = true;
        return SendResult::Pending;
    }
    return SendResult::Sent;
}

bool Ndt7Connection::isSendPending() const
{
    return m_socket->bytesToWrite() > 0 || m_socket->encryptedBytesToWrite() > 0;
}

void Ndt7Connection::checkSendCompleted()
{
    if (!m_isAwaitingSend || isSendPending())
        return;
    m_isAwaitingSend = false;
    Q_EMIT sendCompleted();
}

void Ndt7Connection::close(quint16 code)
{
    if (m_isReleaseWanted)
        return;
    m_isReleaseWanted = true;
    if (m_state == State::Open) {
        QByteArray payload(2, Qt::Uninitialized);
        qToBigEndian(code, payload.data());
        writeFrame(WebSocketOpcode::Close, payload);
        m_hasSentClose = true;
        m_state = State::Closing;
    }
    if (m_state == State::Closing) {
        m_closeTimer.start();
        return;
    }
    dropSocket();
    release();
}

void Ndt7Connection::abort()
{
    m_isReleaseWanted = true;
    dropSocket();
    release();
}

void Ndt7Connection::handleSocketGone()
{
    if (m_state == State::Ended)
        return;
    // Whatever arrived before the connection went is still part of the stream.
    if (m_state == State::Open || m_state == State::Closing)
        readFrames();
    reportBinary();
    dropSocket();
    end();
    if (m_isReleaseWanted)
        release();
}

void Ndt7Connection::dropSocket()
{
    m_state = State::Ended;
    m_handshakeTimer.stop();
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    // Not from inside the socket's own calls: aborting resets it under their feet.
    QMetaObject::invokeMethod(m_socket, &QAbstractSocket::abort, Qt::QueuedConnection);
}

void Ndt7Connection::end()
{
    if (std::exchange(m_hasEnded, true))
        return;
    Q_EMIT ended();
}

void Ndt7Connection::release()
{
    if (std::exchange(m_isReleased, true))
        return;
    m_closeTimer.stop();
    Q_EMIT released();
}
