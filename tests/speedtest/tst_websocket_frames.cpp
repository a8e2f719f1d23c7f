// SPDX-License-Identifier: MIT
// WebSocket framing and the ndt7 upgrade, byte by byte: pure rules, no network.
#include "ndt7_handshake.h"
#include "websocket_frames.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets a QVariant hold the result type, which the test table needs for its expected column. It has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(WebSocketHeaderRead)

namespace {

// Takes ints because values such as 0x82 do not fit a signed char and would be rejected as
// narrowing in a list of chars.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

WebSocketHeaderRead header(bool isFinal, WebSocketOpcode opcode, qint64 payloadBytes, int headerBytes)
{
    return WebSocketFrameHeader{isFinal, opcode, payloadBytes, headerBytes};
}

// Undoes the masking independently of the code under test. headerBytes includes the key, which is
// the header's last four bytes, and the key repeats every four payload bytes: with 37 fa 21 3d, a
// first byte of 7f becomes 48, the letter H.
QByteArray unmasked(const QByteArray &frame, qsizetype headerBytes)
{
    const QByteArray key = frame.mid(headerBytes - 4, 4);
    QByteArray payload = frame.mid(headerBytes);
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = char(payload[i] ^ key[i % 4]);
    return payload;
}

// Belongs with the accept value in the answers below, which is computed from it. Changing one
// means changing the other.
const QByteArray sampleKey = "dGhlIHNhbXBsZSBub25jZQ==";

// Ends after the last header's line break, without the blank line that closes a response. Extra
// headers must bring their own line break.
QByteArray acceptingHead(const QByteArray &extraHeaders = {})
{
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"
           "Sec-WebSocket-Protocol: net.measurementlab.ndt.v7\r\n" + extraHeaders;
}

} // namespace

// Most rules are tables of bytes and expected results, with one row for each way to break a rule.
// Bad rows differ from a good one in as little as possible, so that a failure points to the rule
// concerned.
class WebSocketFramesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsServerFrameHeaders_data();
    void readsServerFrameHeaders();
    void followsFramesIntoMessages();
    void masksClientFrames_data();
    void masksClientFrames();
    void acceptsOnlyAProperNdt7Upgrade_data();
    void acceptsOnlyAProperNdt7Upgrade();
    void asksForTheUpgradeWithTheSubprotocol();
};

// The rows hold headers only, with no payload, so a header must be readable before its payload
// arrives.
void WebSocketFramesTest::readsServerFrameHeaders_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<WebSocketHeaderRead>("expected");

    // The two outcomes must stay apart: too few bytes means wait and read again, while a violation
    // cannot be mended by more data.
    const WebSocketHeaderRead needMore = WebSocketNeedMoreBytes{};
    const WebSocketHeaderRead violation = WebSocketViolation{};
    using Op = WebSocketOpcode;
    // 0x82 is the final bit 0x80 plus opcode 2, binary. The second byte is the length itself while
    // it is at most 125.
    QTest::addRow("binary, short length") << bytes({0x82, 0x05}) << header(true, Op::Binary, 5, 2);
    QTest::addRow("first fragment of a text message") << bytes({0x01, 0x03}) << header(false, Op::Text, 3, 2);
    QTest::addRow("final continuation") << bytes({0x80, 0x00}) << header(true, Op::Continuation, 0, 2);
    // A length byte of 0x7e (126) says that two more bytes hold the length, high byte first: 01 00
    // is 256, and the header takes 2 + 2 = 4 bytes.
    QTest::addRow("16-bit length") << bytes({0x82, 0x7e, 0x01, 0x00}) << header(true, Op::Binary, 256, 4);
    // 0x7f (127) announces eight length bytes, which makes the header 10 bytes long. The value
    // 0x01000000 is 16777216.
    QTest::addRow("64-bit length, 16 MiB")
        << bytes({0x82, 0x7f, 0, 0, 0, 0, 0x01, 0, 0, 0}) << header(true, Op::Binary, 16 * 1024 * 1024, 10);
    QTest::addRow("ping with a payload") << bytes({0x89, 0x04}) << header(true, Op::Ping, 4, 2);
    QTest::addRow("close") << bytes({0x88, 0x02}) << header(true, Op::Close, 2, 2);
    QTest::addRow("one byte") << bytes({0x82}) << needMore;
    QTest::addRow("16-bit length cut short") << bytes({0x82, 0x7e, 0x01}) << needMore;
    QTest::addRow("64-bit length cut short") << bytes({0x82, 0x7f, 0, 0, 0, 0, 0x01}) << needMore;
    // 0x85 is the mask bit 0x80 plus length 5.
    QTest::addRow("masked: servers never mask") << bytes({0x82, 0x85, 1, 2, 3, 4}) << violation;
    // 0xc2 is 0x82 with the reserved bit 0x40 set as well.
    QTest::addRow("reserved bit: no extension was agreed") << bytes({0xc2, 0x00}) << violation;
    QTest::addRow("unknown data opcode") << bytes({0x83, 0x00}) << violation;
    QTest::addRow("unknown control opcode") << bytes({0x8b, 0x00}) << violation;
    QTest::addRow("fragmented control frame") << bytes({0x09, 0x00}) << violation;
    // The length is 0x007e, 126, which rightly uses the 16-bit form. Only the limit for control
    // frames is broken, by one byte.
    QTest::addRow("control frame over 125 bytes") << bytes({0x89, 0x7e, 0x00, 0x7e}) << violation;
    // 0x64 is 100, which fits the single length byte; a length must use its shortest form.
    QTest::addRow("16-bit form for a short length") << bytes({0x82, 0x7e, 0x00, 0x64}) << violation;
    // 0xffff is 65535, the largest length the 16-bit form can hold, so this row sits right at the
    // boundary.
    QTest::addRow("64-bit form for a 16-bit length") << bytes({0x82, 0x7f, 0, 0, 0, 0, 0, 0, 0xff, 0xff})
                                                     << violation;
    QTest::addRow("64-bit length with its top bit set")
        << bytes({0x82, 0x7f, 0x80, 0, 0, 0, 0, 0, 0, 0}) << violation;
}

// Trailing bytes are added only for complete headers. In a row that is cut short they would be
// taken as the rest of the length and change the result.
void WebSocketFramesTest::readsServerFrameHeaders()
{
    QFETCH(QByteArray, wire);
    QFETCH(WebSocketHeaderRead, expected);
    QCOMPARE(readServerFrameHeader(wire), expected);
    // Whatever follows the header does not change it.
    if (std::holds_alternative<WebSocketFrameHeader>(expected))
        QCOMPARE(readServerFrameHeader(wire + QByteArray(20, 'x')), expected);
}

void WebSocketFramesTest::followsFramesIntoMessages()
{
    using Op = WebSocketOpcode;
    using Result = std::variant<WebSocketOpcode, WebSocketViolation>;
    // The header size is fixed at 2, as these checks turn on the final flag, the opcode and the
    // payload length.
    const auto frame = [](bool isFinal, Op opcode, qint64 payloadBytes) {
        return WebSocketFrameHeader{isFinal, opcode, payloadBytes, 2};
    };

    // The limit of 100 bytes applies to a whole message, not to one frame.
    WebSocketMessageTracker messages(100);
    // A text message in three fragments, a binary one in one frame.
    QCOMPARE(messages.accept(frame(false, Op::Text, 40)), Result(Op::Text));
    // A continuation reports the type of the message it belongs to, so the caller need not
    // remember it. The three fragments add up to 40 + 40 + 20 = 100, exactly the limit.
    QCOMPARE(messages.accept(frame(false, Op::Continuation, 40)), Result(Op::Text));
    QCOMPARE(messages.accept(frame(true, Op::Continuation, 20)), Result(Op::Text));
    // Another full 100 bytes pass, so the count starts again with each message.
    QCOMPARE(messages.accept(frame(true, Op::Binary, 100)), Result(Op::Binary));

    // The binary message was complete, so there is nothing left to continue.
    QCOMPARE(messages.accept(frame(true, Op::Continuation, 1)), Result(WebSocketViolation{}));
    // Each further violation gets its own tracker, so that no state left by the previous one can
    // cause the result.
    WebSocketMessageTracker interrupted(100);
    QCOMPARE(interrupted.accept(frame(false, Op::Binary, 10)), Result(Op::Binary));
    // A new text message may not begin while the binary one still waits for its final frame.
    QCOMPARE(interrupted.accept(frame(true, Op::Text, 10)), Result(WebSocketViolation{}));
    WebSocketMessageTracker growing(100);
    QCOMPARE(growing.accept(frame(false, Op::Text, 60)), Result(Op::Text));
    // 60 + 41 = 101, one byte over the limit. This violation carries its own close code, unlike
    // the two before it.
    QCOMPARE(growing.accept(frame(true, Op::Continuation, 41)),
             Result(WebSocketViolation{WebSocketCloseCode::messageTooBig}));
}

// The header column stops before the four key bytes, which the test checks separately.
void WebSocketFramesTest::masksClientFrames_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("header");
    // The mask bit is set even with no payload, and the key still follows.
    QTest::addRow("empty, without any data") << QByteArray() << bytes({0x82, 0x80});
    QTest::addRow("short") << QByteArray("Hello") << bytes({0x82, 0x85});
    // 8192 is 0x2000, and 0xfe is the mask bit plus 126, the mark of the 16-bit form.
    QTest::addRow("an upload message") << QByteArray(8192, '\x55') << bytes({0x82, 0xfe, 0x20, 0x00});
    // 70001 is 0x11171. It leaves a remainder of 1 when divided by 4, so masking must also handle
    // a last group shorter than the key.
    QTest::addRow("odd length over 64 KiB")
        << QByteArray(70001, 'a') << bytes({0x82, 0xff, 0, 0, 0, 0, 0, 0x01, 0x11, 0x71});
}

void WebSocketFramesTest::masksClientFrames()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, header);

    // The buffer is reused between frames. For "Hello" the result is 6 + 5 = 11 bytes, shorter
    // than this text, so the size check below would notice leftovers.
    QByteArray frame("stale bytes of an earlier, longer frame that must not survive");
    // The caller supplies the key, which makes the output predictable here. It goes out high byte
    // first, as 37 fa 21 3d.
    writeMaskedClientFrame(frame, WebSocketOpcode::Binary, payload, 0x37fa213d);
    const qsizetype headerBytes = header.size() + 4;
    QCOMPARE(frame.left(header.size()), header);
    QCOMPARE(frame.mid(header.size(), 4), bytes({0x37, 0xfa, 0x21, 0x3d}));
    QCOMPARE(frame.size(), headerBytes + payload.size());
    // An empty payload is the same masked or not, so there is nothing to compare.
    if (!payload.isEmpty())
        QVERIFY(frame.mid(headerBytes) != payload);
    QCOMPARE(unmasked(frame, headerBytes), payload);
}

// Past the two good answers, each row breaks the upgrade in one way, or is a different kind of
// answer altogether.
void WebSocketFramesTest::acceptsOnlyAProperNdt7Upgrade_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("isAccepted");
    QTest::addRow("proper answer") << acceptingHead() << true;
    // Connection is a list, so upgrade need not be its only entry. The accept value keeps its
    // case, as it is compared exactly.
    QTest::addRow("names and tokens in any case, more connection tokens")
        << QByteArray("HTTP/1.1 101 Switching Protocols\r\nupgrade: WebSocket\r\nconnection: keep-alive, upgrade\r\n"
                      "sec-websocket-accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"
                      "sec-websocket-protocol: net.measurementlab.ndt.v7\r\n")
        << true;
    QTest::addRow("no subprotocol in the answer")
        << QByteArray("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                      "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n")
        << false;
    QTest::addRow("another subprotocol")
        << QByteArray(acceptingHead()).replace("net.measurementlab.ndt.v7", "net.measurementlab.ndt.v5") << false;
    // One character differs, and the value still has the right length and form.
    QTest::addRow("wrong accept value") << QByteArray(acceptingHead()).replace("xOo=", "xOp=") << false;
    QTest::addRow("an extension we did not ask for")
        << acceptingHead("Sec-WebSocket-Extensions: permessage-deflate\r\n") << false;
    QTest::addRow("M-Lab's refusal without the subprotocol")
        << QByteArray("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n") << false;
    QTest::addRow("a redirect is not followed")
        << QByteArray("HTTP/1.1 302 Found\r\nLocation: wss://elsewhere.example/\r\n") << false;
    QTest::addRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n") << false;
}

void WebSocketFramesTest::acceptsOnlyAProperNdt7Upgrade()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, isAccepted);
    // Confirms first that the accept value in the table fits the key. Otherwise the bad rows could
    // be refused for the wrong reason.
    QCOMPARE(webSocketAcceptFor(sampleKey), QByteArray("s3pPLMBiTxaQ9kYGzzhZRbK+xOo="));
    QCOMPARE(isNdt7UpgradeAccepted(head, sampleKey), isAccepted);
}

void WebSocketFramesTest::asksForTheUpgradeWithTheSubprotocol()
{
    // The token contains %2B, which must go out still encoded; sent as a plain plus sign it could
    // be read as a space.
    const QByteArray request = ndt7UpgradeRequest(
        QUrl(u"wss://mlab1.example.net/ndt/v7/download?access_token=a%2Bb&client_name=pelorin"_s), sampleKey,
        "pelorin/1.0");
    QVERIFY(request.startsWith("GET /ndt/v7/download?access_token=a%2Bb&client_name=pelorin HTTP/1.1\r\n"));
    QVERIFY(request.endsWith("\r\n\r\n"));
    // Looks for each line by itself, so the order of the headers is left open.
    for (const char *line : {"Host: mlab1.example.net\r\n", "Upgrade: websocket\r\n", "Connection: Upgrade\r\n",
                             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n", "Sec-WebSocket-Version: 13\r\n",
                             "Sec-WebSocket-Protocol: net.measurementlab.ndt.v7\r\n", "User-Agent: pelorin/1.0\r\n"})
        QVERIFY2(request.contains(line), line);
    // An IPv6 address keeps its brackets in Host, and a port given in the URL is added. The first
    // URL names no port, so its Host has none.
    const QByteArray onPort = ndt7UpgradeRequest(QUrl(u"wss://[::1]:4443/ndt/v7/upload"_s), sampleKey, "pelorin/1.0");
    QVERIFY(onPort.contains("Host: [::1]:4443\r\n"));
}

QTEST_GUILESS_MAIN(WebSocketFramesTest)
#include "tst_websocket_frames.moc"
