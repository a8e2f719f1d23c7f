// SPDX-License-Identifier: MIT
#pragma once

#include <QCoroTask>

#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

/** How long one IP-echo request may take, in all. */
inline constexpr std::chrono::milliseconds ipEchoTimeout{4000};

/** The first IPv4 address of the interface, as numeric text; nothing for an empty name or no address. */
[[nodiscard]] std::optional<QString> localIPv4Address(const QString &interfaceName);

/**
 * The candidate without surrounding white space, when that is an IPv4
 * address in its dotted form of four decimal parts or an IPv6 address
 * without a zone; nothing for any other text.
 */
[[nodiscard]] std::optional<QString> validatedIPAddress(QStringView candidate);

/**
 * The address in one IP-echo service's answer: for a URL with "format=json"
 * in it the "ip" member of a JSON object, else (and also for JSON that has no
 * valid one) the whole body as UTF-8 text; nothing when neither is valid.
 */
[[nodiscard]] std::optional<QString> addressInIPEchoAnswer(const QUrl &url, const QByteArray &body);

/**
 * The public address as the IP-echo services see it, asked in turn: a URL
 * with "format=json" in it answers {"ip": "..."} (its body is also tried as
 * plain text), any other answers the bare address. A fresh client per lookup,
 * without cookies or cache; TLS verified; redirects not followed (a service
 * answers itself, a captive portal redirects). Each service gets at most
 * `ipEchoTimeout` for all of it: proxy configuration, name resolution,
 * connection and answer. Nothing when no service gave a valid address, and
 * then one debug line names each service and why.
 */
[[nodiscard]] QCoro::Task<std::optional<QString>> fetchExternalIPAddress(QList<QUrl> endpoints);
