// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <future>

/** One answer as a client saw it; status 0 when none came. */
struct HttpAnswer
{
    int status = 0;
    QByteArray head;
    QByteArray body;
    qint64 elapsedMS = 0;

    [[nodiscard]] QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return line.sliced(colon + 1).trimmed();
        }
        return {};
    }
};

/**
 * Sends `request` to 127.0.0.1:`port` and reads the answer with blocking
 * calls, so it works on a thread without an event loop, and while the
 * test's own thread is busy.
 */
inline HttpAnswer fetchBlocking(quint16 port, const QByteArray &request, int timeoutMS = 5000)
{
    HttpAnswer answer;
    QElapsedTimer clock;
    clock.start();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(timeoutMS))
        return answer;
    socket.write(request);
    QByteArray data;
    qsizetype headEnd = -1;
    qint64 contentLength = -1;
    while (clock.elapsed() < timeoutMS) {
        if (headEnd >= 0 && contentLength >= 0 && data.size() - (headEnd + 4) >= contentLength)
            break;
        if (!socket.waitForReadyRead(int(timeoutMS - clock.elapsed())))
            break;
        data += socket.readAll();
        if (headEnd < 0 && (headEnd = data.indexOf("\r\n\r\n")) >= 0) {
            answer.head = data.first(headEnd);
            const QByteArray length = answer.header("Content-Length");
            contentLength = length.isEmpty() ? -1 : length.toLongLong();
        }
    }
    answer.elapsedMS = clock.elapsed();
    if (headEnd < 0)
        return answer;
    answer.body = data.sliced(headEnd + 4);
    answer.status = answer.head.split(' ').value(1).toInt();
    return answer;
}

inline HttpAnswer fetchPath(quint16 port, const QByteArray &path, int timeoutMS = 5000)
{
    return fetchBlocking(port, "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", timeoutMS);
}

/** fetchPath on a thread of its own. */
inline std::future<HttpAnswer> fetchPathAsync(quint16 port, const QByteArray &path, int timeoutMS = 5000)
{
    return std::async(std::launch::async, [port, path, timeoutMS] { return fetchPath(port, path, timeoutMS); });
}
