// SPDX-License-Identifier: MIT
#include "websocket_frames.h"

#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

bool isKnownOpcode(quint8 opcode)
{
    return opcode <= 0x2 || (opcode >= 0x8 && opcode <= 0xA);
}

/** XORs `bytes` with the 4-byte key, 8 bytes at a time. */
void applyMask(char *bytes, qsizetype size, quint32 maskKey)
{
    // The key as it stands on the wire, repeated over a word: byte i takes key byte i % 4.
    quint8 key[4];
    qToBigEndian(maskKey, key);
    quint8 pattern[8];
    for (int i = 0; i < 8; ++i)
        pattern[i] = key[i % 4];
    quint64 word;
    std::memcpy(&word, pattern, sizeof word);
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 chunk;
        std::memcpy(&chunk, bytes + i, sizeof chunk);
        chunk ^= word;
        std::memcpy(bytes + i, &chunk, sizeof chunk);
    }
    for (; i < size; ++i)
        bytes[i] = char(quint8(bytes[i]) ^ key[i % 4]);
}

} // namespace

WebSocketHeaderRead readServerFrameHeader(QByteArrayView bytes)
{
    if (bytes.size() < 2)
        return WebSocketNeedMoreBytes{};
    const auto first = quint8(bytes[0]);
    const auto second = quint8(bytes[1]);
    const quint8 opcode = first & 0x0f;
    if ((first & 0x70) != 0 || (second & 0x80) != 0 || !isKnownOpcode(opcode))
        return WebSocketViolation{};

    WebSocketFrameHeader header{.isFinal = (first & 0x80) != 0, .opcode = WebSocketOpcode(opcode)};
    const quint8 shortLength = second & 0x7f;
    if (shortLength < 126) {
        header.payloadBytes = shortLength;
        header.headerBytes = 2;
    } else if (shortLength == 126) {
        if (bytes.size() < 4)
            return WebSocketNeedMoreBytes{};
        header.payloadBytes = qFromBigEndian<quint16>(bytes.data() + 2);
        header.headerBytes = 4;
        if (header.payloadBytes < 126)
            return WebSocketViolation{};
    } else {
        if (bytes.size() < 10)
            return WebSocketNeedMoreBytes{};
        const auto length = qFromBigEndian<quint64>(bytes.data() + 2);
        if (length > quint64(std::numeric_limits<qint64>::max()) || length <= 0xffff)
            return WebSocketViolation{};
        header.payloadBytes = qint64(length);
        header.headerBytes = 10;
    }
    if (header.isControl() && (!header.isFinal || header.payloadBytes > 125))
        return WebSocketViolation{};
    return header;
}

std::variant<WebSocketOpcode, WebSocketViolation> WebSocketMessageTracker::accept(const WebSocketFrameHeader &header)
{
    if (header.opcode == WebSocketOpcode::Continuation) {
        if (!m_openMessage)
            return WebSocketViolation{};
    } else {
        if (m_openMessage)
            return WebSocketViolation{};
        m_openMessage = header.opcode;
        m_messageBytes = 0;
    }
    const WebSocketOpcode message = *m_openMessage;
    m_messageBytes += header.payloadBytes;
    if (m_messageBytes > m_maxMessageBytes)
        return WebSocketViolation{WebSocketCloseCode::messageTooBig};
    if (header.isFinal)
        m_openMessage.reset();
    return message;
}

void writeMaskedClientFrame(QByteArray &frame, WebSocketOpcode opcode, QByteArrayView payload, quint32 maskKey)
{
    const qsizetype size = payload.size();
    const int lengthBytes = size < 126 ? 0 : size <= 0xffff ? 2 : 8;
    const qsizetype headerBytes = 2 + lengthBytes + 4;
    frame.resize(headerBytes + size);
    char *out = frame.data();
    out[0] = char(0x80 | quint8(opcode));
    if (lengthBytes == 0) {
        out[1] = char(0x80 | size);
    } else if (lengthBytes == 2) {
        out[1] = char(0x80 | 126);
        qToBigEndian(quint16(size), out + 2);
    } else {
        out[1] = char(0x80 | 127);
        qToBigEndian(quint64(size), out + 2);
    }
    qToBigEndian(maskKey, out + 2 + lengthBytes);
    // An empty payload may have no data at all, and memcpy from a null pointer is undefined even for 0 bytes.
    if (size > 0)
        std::memcpy(out + headerBytes, payload.data(), size_t(size));
    applyMask(out + headerBytes, size, maskKey);
}
