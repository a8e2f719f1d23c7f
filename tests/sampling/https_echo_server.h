// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QUrl>

/**
 * Certificates made at test time with openssl: a throw-away CA and a server
 * certificate for 127.0.0.1 and localhost signed by it. Nothing is checked in.
 */
class TestCertificates
{
public:
    /** Empty on failure (no openssl); see `error`. */
    static std::optional<TestCertificates> make();
    /**
     * Made, and their CA trusted by the whole process, as a system trusts a
     * public one. Empty when openssl is not installed or failed.
     */
    static std::optional<TestCertificates> makeTrusted();

    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;
};

/** What one IP-echo fixture answers to every request. */
struct EchoAnswer
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain";
    /** Sent as the Location header when not empty (a redirect). */
    QByteArray location;
    /** Never answers at all, so that the client's time-out must end the request. */
    bool isSilent = false;
};

/** An HTTPS server on 127.0.0.1 standing in for an IP-echo service. */
class HttpsEchoServer : public QObject
{
public:
    HttpsEchoServer(const QSslCertificate &certificate, const QSslKey &key, EchoAnswer reply);

    /** The server's URL with `query` ("format=json" or none). */
    [[nodiscard]] QUrl url(const QString &query = {}) const;
    [[nodiscard]] int requestCount() const { return m_requestCount; }

private:
    void answer(QSslSocket *socket);

    QSslServer m_server;
    EchoAnswer m_answer;
    int m_requestCount = 0;
};
