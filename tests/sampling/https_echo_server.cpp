// SPDX-License-Identifier: MIT
#include "https_echo_server.h"

#include "required_tools.h"

#include <QFile>
#include <QProcess>
#include <QSslConfiguration>

using namespace Qt::StringLiterals;

namespace {

// Makes short-lived certificates with the openssl program and serves one fixed answer over HTTPS
// on loopback. The certificates are built in a temporary folder, loaded into memory and, through
// makeTrusted, added to the authorities that the process accepts. That has to happen before a
// client connects, or it will reject the server's certificate. Each accepted socket gathers its
// own request text until the header is complete; then the answer is written and the connection
// closed, unless the fixture is silent.
bool openssl(const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(u"openssl"_s, arguments);
    // A missing program or a run of over 30 seconds makes waitForFinished return false. The exit
    // code means something only after a normal exit, so that is checked first.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// An unreadable file gives empty bytes, which load as a null certificate or key; make() tests for
// that at its end.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

std::optional<TestCertificates> TestCertificates::make()
{
    // The folder and the key files in it are deleted when this function returns, so everything
    // needed later must be loaded before then.
    QTemporaryDir folder;
    const QString path = folder.path();
    QFile extensions(folder.filePath(u"server.ext"_s));
    if (!extensions.open(QIODevice::WriteOnly))
        return std::nullopt;
    // Clients compare the host they asked for with these names. The IP entry serves url(), the DNS
    // entry a caller that changes the host to localhost.
    extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    extensions.close();
    // -nodes leaves the private keys unencrypted, so openssl asks for no passphrase and QSslKey
    // needs none.
    const QStringList ecKey{u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s, u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s};
    // The order matters: the third command signs server.csr with ca.crt and ca.key, which the
    // first two make. The && stops at the first failure.
    const bool isMade
        = openssl(QStringList{u"req"_s, u"-x509"_s} + ecKey
                      + QStringList{u"-keyout"_s, u"ca.key"_s, u"-out"_s, u"ca.crt"_s, u"-days"_s, u"2"_s, u"-subj"_s,
                                    u"/CN=Pelorin test CA"_s, u"-addext"_s, u"basicConstraints=critical,CA:TRUE"_s,
                                    u"-addext"_s, u"keyUsage=critical,keyCertSign"_s},
                  path)
        && openssl(QStringList{u"req"_s} + ecKey
                       + QStringList{u"-keyout"_s, u"server.key"_s, u"-out"_s, u"server.csr"_s, u"-subj"_s,
                                     u"/CN=127.0.0.1"_s},
                   path)
        && openssl({u"x509"_s, u"-req"_s, u"-in"_s, u"server.csr"_s, u"-CA"_s, u"ca.crt"_s, u"-CAkey"_s, u"ca.key"_s,
                    u"-CAcreateserial"_s, u"-out"_s, u"server.crt"_s, u"-days"_s, u"2"_s, u"-extfile"_s,
                    u"server.ext"_s},
                   path);
    if (!isMade)
        return std::nullopt;
    TestCertificates certificates;
    certificates.authority = QSslCertificate(contents(folder.filePath(u"ca.crt"_s)));
    certificates.server = QSslCertificate(contents(folder.filePath(u"server.crt"_s)));
    certificates.serverKey = QSslKey(contents(folder.filePath(u"server.key"_s)), QSsl::Ec);
    if (certificates.authority.isNull() || certificates.server.isNull() || certificates.serverKey.isNull())
        return std::nullopt;
    return certificates;
}

std::optional<TestCertificates> TestCertificates::makeTrusted()
{
    if (!missingTool(u"openssl"_s, u"openssl"_s).isEmpty())
        return std::nullopt;
    std::optional<TestCertificates> certificates = make();
    if (certificates) {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(certificates->authority);
        // Only connections made after this use the new default; those already open keep their old
        // configuration.
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    return certificates;
}

HttpsEchoServer::HttpsEchoServer(const QSslCertificate &certificate, const QSslKey &key, EchoAnswer reply)
    : m_answer(std::move(reply))
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    // This concerns client certificates only: the server asks for none. Clients still check the
    // server's certificate by their own settings.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(configuration);
    // With no port given, the system picks a free one, so several servers can run at once; url()
    // reads it back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket *connection = m_server.nextPendingConnection()) {
            auto *socket = static_cast<QSslSocket *>(connection);
            connect(socket, &QSslSocket::readyRead, this, [this, socket] { answer(socket); });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
            // Data may have arrived before readyRead was connected, and no signal would come again
            // for it.
            if (socket->bytesAvailable() > 0)
                answer(socket);
        }
    });
}

QUrl HttpsEchoServer::url(const QString &query) const
{
    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(u"127.0.0.1"_s);
    url.setPort(m_server.serverPort());
    if (!query.isEmpty())
        url.setQuery(query);
    return url;
}

void HttpsEchoServer::answer(QSslSocket *socket)
{
    // One request per connection; the end of its header is all we wait for.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    // A request can arrive in pieces, so the text so far is kept on the socket. If the first read
    // ends after one header line, the blank line that completes the header may come with the next.
    socket->setProperty("request", request);
    if (!request.contains("\r\n\r\n") || socket->property("isAnswered").toBool())
        return;
    socket->setProperty("isAnswered", true);
    // Counted before the silent case returns, so requests that get no answer are in requestCount()
    // too.
    ++m_requestCount;
    if (m_answer.isSilent)
        return;
    const QByteArray location = m_answer.location.isEmpty() ? QByteArray() : "Location: " + m_answer.location + "\r\n";
    socket->write("HTTP/1.1 " + QByteArray::number(m_answer.status) + (m_answer.status == 200 ? " OK" : " Failed")
                  + "\r\nContent-Type: " + m_answer.contentType + "\r\n" + location
                  + "Content-Length: " + QByteArray::number(m_answer.body.size()) + "\r\nConnection: close\r\n\r\n"
                  + m_answer.body);
    // Bytes still waiting are sent before the socket closes; its disconnected signal then deletes
    // it.
    socket->disconnectFromHost();
}
