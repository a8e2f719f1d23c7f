// SPDX-License-Identifier: MIT
#include "listen_address.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QString ListenAddress::authority() const
{
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol ? u'[' + address.toString() + u']'
                                                                              : address.toString();
    return host + u':' + QString::number(port);
}

std::optional<ListenAddress> parseListenAddress(QStringView text)
{
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon < 0)
        return std::nullopt;
    QStringView host = text.first(colon);
    const QStringView portText = text.sliced(colon + 1);

    // Digits only: toUInt would take "+80" or " 80".
    if (portText.isEmpty() || portText.size() > 5
        || !std::all_of(portText.begin(), portText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const uint port = portText.toUInt();
    if (port > 65535)
        return std::nullopt;

    QHostAddress address;
    if (host == u"localhost") {
        address = QHostAddress(QHostAddress::LocalHost);
    } else if (host.startsWith(u'[') && host.endsWith(u']')) {
        host = host.sliced(1, host.size() - 2);
        if (!address.setAddress(host.toString()) || address.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
    } else {
        // An IPv6 address needs its brackets, or its last group would read as the port.
        if (!address.setAddress(host.toString()) || address.protocol() != QAbstractSocket::IPv4Protocol)
            return std::nullopt;
    }
    return ListenAddress{address, quint16(port)};
}
