// SPDX-License-Identifier: MIT
#include "latency_probe.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

/** Closes the socket on every path out of an attempt. */
class SocketGuard
{
public:
    explicit SocketGuard(int descriptor) : m_descriptor(descriptor) {}
    ~SocketGuard() { ::close(m_descriptor); }
    SocketGuard(const SocketGuard &) = delete;
    SocketGuard &operator=(const SocketGuard &) = delete;

private:
    int m_descriptor;
};

} // namespace

std::optional<double> probeTCPConnect(const QString &host, quint16 port, double timeoutSeconds)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (::inet_pton(AF_INET, host.toLatin1().constData(), &address.sin_addr) != 1)
        return std::nullopt;

    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return std::nullopt;
    const SocketGuard guard(descriptor);
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) < 0)
        return std::nullopt;

    const Clock::time_point start = Clock::now();
    if (::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
        return millisecondsBetween(start, Clock::now());
    if (errno != EINPROGRESS)
        return std::nullopt;

    pollfd waiting{descriptor, POLLOUT, 0};
    const int timeoutMS = std::max(1, int(timeoutSeconds * 1000));
    if (::poll(&waiting, 1, timeoutMS) <= 0)
        return std::nullopt;

    int pendingError = 0;
    socklen_t length = sizeof pendingError;
    if (::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &pendingError, &length) < 0)
        return std::nullopt;
    const Clock::time_point end = Clock::now();
    if (pendingError == 0 || pendingError == ECONNREFUSED)
        return millisecondsBetween(start, end);
    return std::nullopt;
}

namespace {

std::optional<double> probePorts(const QString &address, const QList<quint16> &ports)
{
    for (const quint16 port : ports) {
        if (const auto latency = probeTCPConnect(address, port, latencyProbeTimeoutSeconds))
            return latency;
    }
    return std::nullopt;
}

} // namespace

QCoro::Task<std::optional<double>> measureRouterLatency(QString address, QList<quint16> ports)
{
    // Named, not a temporary inside the co_await: GCC 12 destroys such temporaries twice.
    QFuture<std::optional<double>> probing = QtConcurrent::run(probePorts, address, ports);
    co_return co_await probing;
}
