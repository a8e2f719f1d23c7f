// SPDX-License-Identifier: MIT
#include "tls_stream_baseline.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace {

// Sets up two loopback TLS servers in plain OpenSSL, as baselines to compare faster or slower
// clients with. Both take a listening socket from the same helper and serve a single connection
// from their own thread. One function also runs the client, joins both threads and returns
// throughput and client CPU time. The other returns at once with a port and a future, while its
// detached thread does the WebSocket handshake, streams frames and finally reports its CPU time.
constexpr int chunkBytes = 256 * 1024;

/** A listening TCP socket on a free loopback port, whose address it fills in; -1 on failure. */
int listenOnLoopback(sockaddr_in &address)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0)
        return -1;
    // The port stays zero, so the kernel picks a free one at bind, and getsockname then writes it
    // back for clients to use.
    address = sockaddr_in{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(listener, 1) != 0
        || getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        close(listener);
        return -1;
    }
    return listener;
}

// Counts the calling thread only, and time spent blocked adds nothing. Both readings of a
// difference must therefore come from the same thread.
double threadCPUSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

} // namespace

// Returns zero figures if the socket or the client's handshake fails. The threads borrow locals by
// reference, so both are joined before returning.
TlsStreamFigures measureRawTlsStream(const QString &certificatePath, const QString &keyPath, const QString &caPath,
                                     double seconds)
{
    sockaddr_in address{};
    const int listener = listenOnLoopback(address);
    if (listener < 0)
        return {};

    std::atomic_bool isDone = false;
    std::thread server([&] {
        SSL_CTX *context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_chain_file(context, certificatePath.toLocal8Bit().constData());
        SSL_CTX_use_PrivateKey_file(context, keyPath.toLocal8Bit().constData(), SSL_FILETYPE_PEM);
        const int connection = accept(listener, nullptr, nullptr);
        SSL *ssl = SSL_new(context);
        SSL_set_fd(ssl, connection);
        const std::vector<char> chunk(chunkBytes, 'x');
        if (SSL_accept(ssl) == 1) {
            // The flag is seen only between writes. A write blocked on a full socket ends when the
            // client closes its end.
            while (!isDone && SSL_write(ssl, chunk.data(), chunkBytes) > 0) {
            }
        }
        SSL_free(ssl);
        close(connection);
        SSL_CTX_free(context);
    });

    TlsStreamFigures figures;
    std::thread client([&] {
        SSL_CTX *context = SSL_CTX_new(TLS_client_method());
        SSL_CTX_load_verify_locations(context, caPath.toLocal8Bit().constData(), nullptr);
        SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
        const int connection = socket(AF_INET, SOCK_STREAM, 0);
        connect(connection, reinterpret_cast<sockaddr *>(&address), sizeof address);
        SSL *ssl = SSL_new(context);
        SSL_set_fd(ssl, connection);
        // Peer verification alone checks the chain; this also ties the certificate to the host,
        // and must be set before the handshake.
        SSL_set1_host(ssl, "127.0.0.1");
        std::vector<char> buffer(chunkBytes);
        if (SSL_connect(ssl) == 1) {
            // Both clocks start after the handshake, so the figures cover streaming alone.
            const double cpuStart = threadCPUSeconds();
            const auto start = std::chrono::steady_clock::now();
            const auto end = start + std::chrono::duration<double>(seconds);
            qint64 bytes = 0;
            while (std::chrono::steady_clock::now() < end) {
                const int read = SSL_read(ssl, buffer.data(), chunkBytes);
                if (read <= 0)
                    break;
                bytes += read;
            }
            // The last read can run past the deadline, so the rate uses measured time: 1.25e9
            // bytes in 1 s gives 10 Gbit/s.
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            figures.gigabitsPerSecond = double(bytes) * 8 / elapsed / 1e9;
            figures.clientCPUSeconds = threadCPUSeconds() - cpuStart;
        }
        // Set even after a failed handshake, and before the close that releases a blocked writer.
        isDone = true;
        SSL_free(ssl);
        close(connection);
        SSL_CTX_free(context);
    });
    client.join();
    server.join();
    close(listener);
    return figures;
}

RawNdt7DownloadServer startRawNdt7DownloadServer(const QString &certificatePath, const QString &keyPath, double seconds)
{
    sockaddr_in address{};
    const int listener = listenOnLoopback(address);
    if (listener < 0)
        return {};

    std::promise<double> cpuSeconds;
    RawNdt7DownloadServer server{.port = ntohs(address.sin_port), .cpuSeconds = cpuSeconds.get_future()};
    // The thread outlives this call, so it copies what it needs and owns the promise, whose future
    // was taken before the move.
    std::thread([=, cpuSeconds = std::move(cpuSeconds)]() mutable {
        const double cpuStart = threadCPUSeconds();
        SSL_CTX *context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate_chain_file(context, certificatePath.toLocal8Bit().constData());
        SSL_CTX_use_PrivateKey_file(context, keyPath.toLocal8Bit().constData(), SSL_FILETYPE_PEM);
        const int connection = accept(listener, nullptr, nullptr);
        close(listener);
        SSL *ssl = SSL_new(context);
        SSL_set_fd(ssl, connection);
        QByteArray request;
        char buffer[4096];
        // Once the handshake is done, SSL_accept returns 1 at once, so repeating it is harmless.
        // Reading goes on until the blank line that ends the request headers.
        while (SSL_accept(ssl) == 1 && !request.contains("\r\n\r\n")) {
            const int read = SSL_read(ssl, buffer, sizeof buffer);
            if (read <= 0)
                break;
            request.append(buffer, read);
        }
        const qsizetype keyStart = request.toLower().indexOf("sec-websocket-key:");
        // Header names ignore case but the key does not: the search runs on a lowered copy, the
        // cut on the original. 18 is the length of the searched name with its colon.
        const QByteArray key = request.mid(keyStart + 18, request.indexOf('\r', keyStart) - keyStart - 18).trimmed();
        const QByteArray accept = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                           QCryptographicHash::Sha1).toBase64();
        const QByteArray response = "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                    "Sec-WebSocket-Protocol: net.measurementlab.ndt.v7\r\nSec-WebSocket-Accept: "
            + accept + "\r\n\r\n";
        SSL_write(ssl, response.constData(), int(response.size()));

        // Ten header bytes in front of the payload, so a message goes out in one write.
        constexpr qsizetype largest = 16 * 1024 * 1024;
        std::vector<unsigned char> frame(10 + largest, 'x');
        qsizetype messageBytes = 8192;
        qint64 sent = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            // At 8192 bytes, 16 messages make sent / 16 equal 8192, which is not enough; the 17th
            // gives 8704 and the size doubles. Powers of two land exactly on the largest size, so
            // the buffer is never overrun.
            if (messageBytes < largest && messageBytes < sent / 16)
                messageBytes *= 2;
            // WebSocket lengths use the shortest form: 2 bytes below 64 KiB, else 8.
            const int headerBytes = messageBytes < 65536 ? 4 : 10;
            // The header ends where the payload begins, at offset 10, so a 4-byte header starts at
            // offset 6.
            unsigned char *header = frame.data() + 10 - headerBytes;
            header[0] = 0x82;
            header[1] = headerBytes == 4 ? 126 : 127;
            // Length goes out high byte first: 8192 becomes 0x20, 0x00.
            for (int i = 0; i < headerBytes - 2; ++i)
                header[2 + i] = (quint64(messageBytes) >> (8 * (headerBytes - 3 - i))) & 0xff;
            if (SSL_write(ssl, header, int(headerBytes + messageBytes)) <= 0)
                break;
            sent += messageBytes;
        }
        // A close frame with a two-byte payload, status 1000 (0x03e8), normal closure.
        const unsigned char closeFrame[] = {0x88, 0x02, 0x03, 0xe8};
        SSL_write(ssl, closeFrame, sizeof closeFrame);
        // Discards what the client still sends and waits for it to finish, so the future is
        // fulfilled only after that.
        while (SSL_read(ssl, buffer, sizeof buffer) > 0) {
        }
        SSL_free(ssl);
        close(connection);
        SSL_CTX_free(context);
        cpuSeconds.set_value(threadCPUSeconds() - cpuStart);
    }).detach();
    return server;
}
