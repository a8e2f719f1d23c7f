// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>

/** How long each step of an ndt7 run may take. Tests shorten them; the app keeps the defaults. */
struct Ndt7Timing
{
    using Duration = std::chrono::milliseconds;

    /** The WebSocket handshake of either direction. */
    Duration handshakeTimeout{20000};
    /** A download that receives nothing for this long has ended. */
    Duration downloadSilence{16000};
    /** ndt7 lets a client stop a download this long after the handshake; a server that streams on is cut here. */
    Duration downloadLimit{15000};
    /** How long the client sends during an upload. */
    Duration uploadDuration{10000};
    /** An upload reader that receives nothing for this long has ended. */
    Duration readerSilence{2000};
    /** How long the reader may go on after the upload's close before it is ended. */
    Duration readerGrace{2000};
    /**
     * A stream whose data stopped this long before the transfer ended was cut off by a server
     * that stopped sending (or reading), not slowed down by the link: the test fails.
     */
    Duration stoppedSilence{3000};
    /** A download the server did not close itself needs this much data time to tell a link's speed. */
    Duration shortestDownload{3000};
    /** How long a connection we closed may take to finish the closing handshake before it is dropped. */
    Duration closeTimeout{2000};
    /** At most one progress report per interval and transfer. */
    Duration progressInterval{250};
};

/** Where the speed test finds its servers and whom it trusts. */
struct SpeedTestSettings
{
    /** Scheme and host (and port) of M-Lab's Locate service, version 2. */
    QUrl locateHost{QStringLiteral("https://locate.measurementlab.net")};
    /** Trusted in addition to the system's CAs, for one's own servers; verification stays on. */
    QList<QSslCertificate> additionalCACertificates;
    std::chrono::milliseconds locateTimeout{10000};
    Ndt7Timing timing;

    /** The system's trust store plus the additional CAs, peer verification required. */
    [[nodiscard]] QSslConfiguration sslConfiguration() const;
};

/** "pelorin/<version>": M-Lab asks every client to name itself. */
[[nodiscard]] QByteArray speedTestUserAgent();
