// SPDX-License-Identifier: MIT
#include "speed_test_settings.h"

QSslConfiguration SpeedTestSettings::sslConfiguration() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!additionalCACertificates.isEmpty())
        configuration.addCaCertificates(additionalCACertificates);
    return configuration;
}

QByteArray speedTestUserAgent()
{
    return QByteArrayLiteral("pelorin/" PELORIN_VERSION);
}
