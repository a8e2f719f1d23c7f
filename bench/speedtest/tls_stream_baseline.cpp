// SPDX-License-Identifier: MIT
#include "tls_stream_baseline.h"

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

constexpr int chunkBytes = 256 * 1024;

double threadCPUSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

} // namespace

TlsStreamFigures measureRawTlsStream(const QString &certificatePath, const QString &keyPath, const QString &caPath,
                                     double seconds)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || listen(listener, 1) != 0
        || getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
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
        SSL_set1_host(ssl, "127.0.0.1");
        std::vector<char> buffer(chunkBytes);
        if (SSL_connect(ssl) == 1) {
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
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            figures.gigabitsPerSecond = double(bytes) * 8 / elapsed / 1e9;
            figures.clientCPUSeconds = threadCPUSeconds() - cpuStart;
        }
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
