// SPDX-License-Identifier: MIT
#include "endpoint_settings.h"

#include <QSettings>

namespace {

// Replaces built-in service addresses with those from the preferences, one key at a time. A
// missing, malformed or non-https value leaves the default in place, and additionalCACertificates
// is not read from the settings at all.
void override(QUrl &url, const QSettings &settings, const QString &key)
{
    const QUrl configured(settings.value(key).toString());
    if (configured.isValid() && configured.scheme() == QLatin1StringView("https"))
        url = configured;
}

} // namespace

EndpointSettings EndpointSettings::load(QSettings &settings)
{
    EndpointSettings endpoints;
    override(endpoints.ipEchoJSON, settings, QStringLiteral("endpoints/ipEchoJSON"));
    override(endpoints.ipEchoPlain, settings, QStringLiteral("endpoints/ipEchoPlain"));
    override(endpoints.locate, settings, QStringLiteral("endpoints/locate"));
    return endpoints;
}
