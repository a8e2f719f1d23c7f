// SPDX-License-Identifier: MIT
#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

/** Where the exporter listens. */
struct ListenAddress
{
    QHostAddress address;
    quint16 port = 0;

    /** "127.0.0.1:10088" or "[::1]:10088", as a URL's authority. */
    [[nodiscard]] QString authority() const;

    friend bool operator==(const ListenAddress &, const ListenAddress &) = default;
};

/** The port of the default address, on 127.0.0.1: only this computer can scrape unless the user says otherwise. */
inline constexpr quint16 defaultExporterPort = PELORIN_EXPORTER_PORT;

/**
 * "ADDRESS:PORT" with an IPv4 address ("0.0.0.0:10088"), an IPv6 address in
 * brackets ("[::]:10088") or "localhost", and a port from 0 to 65535 (0:
 * any free port). Nothing for anything else, host names included: the
 * exporter never waits for a resolver at start.
 */
[[nodiscard]] std::optional<ListenAddress> parseListenAddress(QStringView text);
