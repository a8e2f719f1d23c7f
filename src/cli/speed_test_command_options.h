// SPDX-License-Identifier: MIT
#pragma once

#include "endpoint_settings.h"
#include "preferences_store.h"
#include "wifi_monitor.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <memory>
#include <optional>

class QTextStream;

/** What `speedtest` and `servers` run on. */
struct SpeedTestCommandSetup
{
    /** The user's endpoints with the options' overrides applied. */
    EndpointSettings endpoints;
    /** A monitor over the preferences the options chose, with the speed test's providers at `endpoints`. */
    WiFiMonitorOptions monitorOptions;
};

/**
 * The options `pelorin speedtest` and `pelorin servers` share: another Locate
 * host and another trusted CA (for one's own servers; certificates are still
 * verified), and another preferences file.
 */
class SpeedTestCommandOptions
{
public:
    void addTo(QCommandLineParser &parser) const;

    /** What the options ask for; nothing (after a message on `err`) for bad usage. */
    [[nodiscard]] std::optional<SpeedTestCommandSetup> setUp(const QCommandLineParser &parser, const QString &command,
                                                             QTextStream &err) const;
    /**
     * The user's endpoints with the overrides applied, for a command that builds its monitors itself (the
     * exporter's scheduled runs); nothing (after a message on `err`) for bad usage.
     */
    [[nodiscard]] std::optional<EndpointSettings> endpoints(const QCommandLineParser &parser, const QString &command,
                                                            QTextStream &err) const;

private:
    /** The preferences the monitor keeps: the user's, or the file given. */
    [[nodiscard]] std::shared_ptr<PreferencesStore> store(const QCommandLineParser &parser) const;

    QCommandLineOption m_locateURL{QStringLiteral("locate-url"),
                                   QStringLiteral("Ask this Locate service (https) instead of M-Lab's."),
                                   QStringLiteral("url")};
    QCommandLineOption m_caFile{QStringLiteral("ca-file"),
                                QStringLiteral("Also trust the CA certificates in this PEM file."),
                                QStringLiteral("file")};
    QCommandLineOption m_store{QStringLiteral("store"),
                               QStringLiteral("Use this preferences file instead of the user's."),
                               QStringLiteral("file")};
};
