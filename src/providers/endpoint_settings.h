// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QUrl>

class QSettings;

/**
 * The outside services Pelorin talks to. Each has a public default and can be
 * pointed elsewhere in the [endpoints] group of the preferences file (for a
 * self-hosted service, or a test's own server); Pelorin never writes them.
 */
struct EndpointSettings
{
    /** Answers {"ip": "..."} to a query with format=json. */
    QUrl ipEchoJSON{QStringLiteral("https://api.ipify.org?format=json")};
    /** Answers the address as plain text. */
    QUrl ipEchoPlain{QStringLiteral("https://icanhazip.com")};
    /** M-Lab's Locate service, version 2. */
    QUrl locate{QStringLiteral("https://locate.measurementlab.net")};
    /** CAs trusted beside the system's for the speed test (one's own servers); certificates are still verified. */
    QList<QSslCertificate> additionalCACertificates;

    /** The defaults, overridden by whatever valid URLs `settings` holds under endpoints/. */
    [[nodiscard]] static EndpointSettings load(QSettings &settings);
};
