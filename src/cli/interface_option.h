// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;
class QSettings;
class QTextStream;

/** The --interface option of the commands that read the Wi-Fi adapter. */
class InterfaceCommandOption
{
public:
    void addTo(QCommandLineParser &parser) const;

    /** The adapter to pin: the option's, else the app's setting in `settings`; empty for the automatic choice. */
    [[nodiscard]] QString pinnedInterface(const QCommandLineParser &parser, const QSettings &settings) const;

private:
    QCommandLineOption m_option{
        QStringLiteral("interface"),
        QStringLiteral("Read this Wi-Fi adapter (for example wlan1). Without it, the app's [interface] name= "
                       "setting applies, else the connected adapter, else the first that is on, else the first."),
        QStringLiteral("name")};
};

/**
 * Whether the pinned adapter is present; when it is not, says so on `err`
 * with the adapters there are. True when nothing is pinned.
 */
[[nodiscard]] bool confirmPinnedInterface(const QString &command, const QString &pinnedInterface, QTextStream &err);
