// SPDX-License-Identifier: MIT
#include "ndt7_handshake.h"

#include <QCryptographicHash>
#include <QHash>
#include <QList>

namespace {

/** Header names lower-cased; a repeated header's values joined with commas, as HTTP allows. */
QHash<QByteArray, QByteArray> headersOf(const QList<QByteArray> &lines)
{
    QHash<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        QByteArray &joined = headers[name];
        joined = joined.isEmpty() ? value : joined + ',' + value;
    }
    return headers;
}

bool hasToken(const QByteArray &list, QByteArrayView token)
{
    const QList<QByteArray> items = list.split(',');
    return std::any_of(items.cbegin(), items.cend(),
                       [token](const QByteArray &item) { return item.trimmed().compare(token, Qt::CaseInsensitive) == 0; });
}

} // namespace

QByteArray ndt7UpgradeRequest(const QUrl &url, const QByteArray &key, const QByteArray &userAgent)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    return "GET " + target + " HTTP/1.1\r\n"
           "Host: " + host + "\r\n"
           "Upgrade: websocket\r\n"
           "Connection: Upgrade\r\n"
           "Sec-WebSocket-Key: " + key + "\r\n"
           "Sec-WebSocket-Version: 13\r\n"
           "Sec-WebSocket-Protocol: " + QByteArray(ndt7Subprotocol) + "\r\n"
           "User-Agent: " + userAgent + "\r\n"
           "Cache-Control: no-cache\r\n"
           "\r\n";
}

QByteArray webSocketAcceptFor(const QByteArray &key)
{
    return QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11", QCryptographicHash::Sha1).toBase64();
}

bool isNdt7UpgradeAccepted(QByteArrayView head, const QByteArray &key)
{
    const QList<QByteArray> lines = head.toByteArray().split('\n');
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/1.1") || status[1] != "101")
        return false;
    const QHash<QByteArray, QByteArray> headers = headersOf(lines);
    return headers.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0
        && hasToken(headers.value("connection"), "upgrade")
        && headers.value("sec-websocket-accept") == webSocketAcceptFor(key)
        && headers.value("sec-websocket-protocol") == ndt7Subprotocol
        && !headers.contains("sec-websocket-extensions");
}
