// SPDX-License-Identifier: MIT
#include "command_line.h"
#include "desktop_app.h"
#include "translations.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!CommandLine::isCommandInvocation(arguments))
        return runDesktopApp(argc, argv, CommandLine::usage());

    // Commands run headless: no display, no tray.
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Pelorin"));
    QCoreApplication::setApplicationName(QStringLiteral("pelorin"));
    installTranslations(QLocale());
    QTextStream out(stdout);
    QTextStream err(stderr);
    return CommandLine::run(arguments, out, err);
}
