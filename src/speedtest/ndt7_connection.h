// SPDX-License-Identifier: MIT
#pragma once

#include "speed_test_settings.h"
#include "websocket_frames.h"

#include <QByteArray>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>

#include <optional>

class QSslSocket;

/** ndt7 lets either side send messages of up to 16 MiB. */
inline constexpr qint64 ndt7MaxMessageBytes = 16 * 1024 * 1024;

/**
 * What a connection takes from the kernel before it has read on. Without a bound, a
 * fast link (loopback, or a gigabit one while the thread is busy) piles tens of MB into
 * the socket's and the TLS layer's buffers within one test; the allocator keeps such
 * blocks in the transfer thread's arena after the test, so the app stayed that much
 * larger. With this bound, loopback downloads measured as fast as without it, within
 * the noise of a busy machine.
 */
inline constexpr qint64 ndt7ReadBufferBytes = 1024 * 1024;

/**
 * One ndt7 test connection: a verified TLS connection upgraded to a WebSocket
 * with the ndt7 subprotocol, framed by hand. Binary payload is counted as it
 * arrives and never copied out of the TLS socket; text messages (measurements)
 * are delivered whole, up to 16 MiB; pings are answered. Each binary message
 * sent is one frame, masked as a client must, written straight through to the
 * kernel. Lives on one thread.
 */
class Ndt7Connection : public QObject
{
    Q_OBJECT

public:
    enum class SendResult {
        /** The kernel has taken the whole message. */
        Sent,
        /** Part of it waits for room in the kernel; `sendCompleted` follows. */
        Pending,
        /** The connection is gone or closing. */
        Failed,
    };

    explicit Ndt7Connection(SpeedTestSettings settings, QObject *parent = nullptr);
    ~Ndt7Connection() override;

    /** Connects, verifies the server and upgrades; `opened` follows, or `ended` if any step fails. */
    void open(const QUrl &url);
    /** Sends `payload` as one binary message; one message at a time. */
    SendResult sendBinary(QByteArrayView payload);
    /**
     * Starts the closing handshake with `code` and lets the connection go once
     * the server has answered and closed, or after the close time-out;
     * `released` follows. Before the upgrade the connection is just dropped.
     */
    void close(quint16 code);
    /** Drops the connection at once; `released` follows. */
    void abort();

Q_SIGNALS:
    void opened();
    /** Payload bytes of binary messages, counted as they arrive. */
    void binaryReceived(qint64 bytes);
    /** Part of a text message arrived; the whole of it follows with `textReceived`. */
    void textArriving();
    /** One whole text message, as sent. */
    void textReceived(const QByteArray &message);
    /** The server's close frame arrived; `ended` follows at once. */
    void closeReceived();
    /** No more messages will come: the server closed or dropped the connection, it failed or was refused. */
    void ended();
    /** The message that was pending has left. */
    void sendCompleted();
    /** The connection is closed and let go; after `close` or `abort`. */
    void released();

private:
    enum class State { Connecting, Upgrading, Open, Closing, Ended };

    void sendUpgradeRequest();
    void readIncoming();
    bool readUpgradeResponse();
    void readFrames();
    void finishFrame();
    void handleControlFrame(WebSocketOpcode opcode);
    void reportBinary();
    void violate(quint16 closeCode);
    void writeFrame(WebSocketOpcode opcode, QByteArrayView payload);
    [[nodiscard]] bool isSendPending() const;
    void checkSendCompleted();
    void handleSocketGone();
    void dropSocket();
    void end();
    void release();

    SpeedTestSettings m_settings;
    QUrl m_url;
    QSslSocket *m_socket = nullptr;
    State m_state = State::Connecting;
    QByteArray m_key;
    QRandomGenerator m_maskKeys = QRandomGenerator::securelySeeded();
    QTimer m_handshakeTimer{this};
    QTimer m_closeTimer{this};
    WebSocketMessageTracker m_messages{ndt7MaxMessageBytes};
    /** The frame being read, once its header is in. */
    std::optional<WebSocketFrameHeader> m_frame;
    /** The kind of message the frame's payload belongs to. */
    WebSocketOpcode m_frameMessage = WebSocketOpcode::Binary;
    qint64 m_payloadLeft = 0;
    QByteArray m_controlPayload;
    QByteArray m_textMessage;
    qint64 m_unreportedBinaryBytes = 0;
    bool m_hasUnreportedText = false;
    /** One frame's bytes, reused for every message sent. */
    QByteArray m_outgoing;
    bool m_isAwaitingSend = false;
    /** Inside a flush of the socket, which may also read and report from within. */
    bool m_isWriting = false;
    bool m_isReading = false;
    bool m_hasEnded = false;
    bool m_hasSentClose = false;
    bool m_isReleased = false;
    bool m_isReleaseWanted = false;
};
