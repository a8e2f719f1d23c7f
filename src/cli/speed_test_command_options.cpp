// SPDX-License-Identifier: MIT
#include "speed_test_command_options.h"

#include "default_providers.h"
#include "settings_preferences_store.h"

#include <QSettings>
#include <QSslCertificate>
#include <QTextStream>

using namespace Qt::StringLiterals;

void SpeedTestCommandOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOption(m_locateURL);
    parser.addOption(m_caFile);
    parser.addOption(m_store);
}

std::optional<EndpointSettings> SpeedTestCommandOptions::endpoints(const QCommandLineParser &parser,
                                                                   const QString &command, QTextStream &err) const
{
    std::unique_ptr<QSettings> settings = parser.isSet(m_store)
        ? std::make_unique<QSettings>(parser.value(m_store), QSettings::IniFormat)
        : std::make_unique<QSettings>();
    EndpointSettings endpoints = EndpointSettings::load(*settings);

    if (parser.isSet(m_locateURL)) {
        const QUrl url(parser.value(m_locateURL), QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != "https"_L1 || url.host().isEmpty()) {
            err << "pelorin " << command << ": --locate-url needs an https URL, not '" << parser.value(m_locateURL)
                << "'\n";
            return std::nullopt;
        }
        endpoints.locate = url;
    }
    if (parser.isSet(m_caFile)) {
        const QList<QSslCertificate> certificates = QSslCertificate::fromPath(parser.value(m_caFile), QSsl::Pem);
        if (certificates.isEmpty()) {
            err << "pelorin " << command << ": no PEM certificate in '" << parser.value(m_caFile) << "'\n";
            return std::nullopt;
        }
        endpoints.additionalCACertificates += certificates;
    }
    return endpoints;
}

std::shared_ptr<PreferencesStore> SpeedTestCommandOptions::store(const QCommandLineParser &parser) const
{
    if (parser.isSet(m_store))
        return SettingsPreferencesStore::atPath(parser.value(m_store));
    return SettingsPreferencesStore::forCurrentUser();
}

std::optional<SpeedTestCommandSetup> SpeedTestCommandOptions::setUp(const QCommandLineParser &parser,
                                                                   const QString &command, QTextStream &err) const
{
    auto chosenEndpoints = endpoints(parser, command, err);
    if (!chosenEndpoints)
        return std::nullopt;
    SpeedTestCommandSetup setup{.endpoints = std::move(*chosenEndpoints),
                                .monitorOptions = {.preferencesStore = store(parser), .autoStart = false}};
    addSpeedTestProviders(setup.monitorOptions.providers, setup.endpoints);
    return setup;
}
