// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <variant>

/** Frame opcodes of the WebSocket protocol (RFC 6455). */
enum class WebSocketOpcode : quint8 {
    Continuation = 0x0,
    Text = 0x1,
    Binary = 0x2,
    Close = 0x8,
    Ping = 0x9,
    Pong = 0xA,
};

/** Close codes the client sends. */
namespace WebSocketCloseCode {
inline constexpr quint16 normal = 1000;
inline constexpr quint16 goingAway = 1001;
inline constexpr quint16 protocolError = 1002;
inline constexpr quint16 messageTooBig = 1009;
} // namespace WebSocketCloseCode

/** The fixed part of one frame from the server. */
struct WebSocketFrameHeader
{
    bool isFinal = true;
    WebSocketOpcode opcode = WebSocketOpcode::Binary;
    qint64 payloadBytes = 0;
    /** Bytes the header itself takes on the wire. */
    int headerBytes = 0;

    [[nodiscard]] bool isControl() const { return quint8(opcode) >= 0x8; }
    friend bool operator==(const WebSocketFrameHeader &, const WebSocketFrameHeader &) = default;
};

/** Not enough bytes yet for a whole frame header. */
struct WebSocketNeedMoreBytes
{
    friend bool operator==(WebSocketNeedMoreBytes, WebSocketNeedMoreBytes) = default;
};

/** The server broke the protocol; the client closes with `closeCode`. */
struct WebSocketViolation
{
    quint16 closeCode = WebSocketCloseCode::protocolError;
    friend bool operator==(WebSocketViolation, WebSocketViolation) = default;
};

using WebSocketHeaderRead = std::variant<WebSocketNeedMoreBytes, WebSocketFrameHeader, WebSocketViolation>;

/** The longest frame header: 2 bytes, a 64-bit length and a mask key. */
inline constexpr int webSocketLongestHeaderBytes = 14;

/**
 * Reads the header of a frame a server sent, from the start of `bytes`. A
 * server's frame is never masked, uses no reserved bit (we negotiate no
 * extension) and a known opcode; a control frame is final and carries at most
 * 125 bytes; a length uses its shortest form's top bit clear.
 */
[[nodiscard]] WebSocketHeaderRead readServerFrameHeader(QByteArrayView bytes);

/**
 * Follows the server's data frames into messages: a message starts with a text
 * or binary frame and goes on with continuation frames until a final one;
 * control frames may come in between. Bounds each message's size.
 */
class WebSocketMessageTracker
{
public:
    explicit WebSocketMessageTracker(qint64 maxMessageBytes)
        : m_maxMessageBytes(maxMessageBytes)
    {
    }

    /**
     * Takes the next data frame's header: the kind of message its payload
     * belongs to, or the violation (a continuation with no message open, a new
     * message before the last one ended, a message over the bound).
     */
    [[nodiscard]] std::variant<WebSocketOpcode, WebSocketViolation> accept(const WebSocketFrameHeader &header);

private:
    qint64 m_maxMessageBytes;
    std::optional<WebSocketOpcode> m_openMessage;
    qint64 m_messageBytes = 0;
};

/**
 * Writes one final client frame into `frame`, reusing its memory: the header,
 * then `payload` masked with `maskKey` as every client frame must be.
 */
void writeMaskedClientFrame(QByteArray &frame, WebSocketOpcode opcode, QByteArrayView payload, quint32 maskKey);
