// SPDX-License-Identifier: MIT
#include "command_line.h"

#include "commands.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace CommandLine {

// Both usage() and run() go through this list, so adding a command here makes it listed and
// callable at once. The order is the one the help shows.
QList<Command> commands()
{
    return {
        exporterCommand(),
        historyCommand(),
        profilesCommand(),
        sampleCommand(),
        scanCommand(),
        serversCommand(),
        speedTestCommand(),
    };
}

bool isCommandInvocation(const QStringList &arguments)
{
    if (arguments.size() < 2)
        return false;
    // Only the first argument decides: "pelorin --demo scan" starts the desktop app.
    const QString &first = arguments.at(1);
    // Desktop options start with a dash; anything else names a command.
    return !first.startsWith(u'-') || first == "--help"_L1 || first == "-h"_L1 || first == "--version"_L1;
}

QString usage()
{
    QString text = u"Usage: pelorin [--demo] [--ca-file FILE]\n"
                   "       pelorin <command> [options]\n\n"
                   "Without a command, Pelorin runs as a tray app that watches the Wi-Fi link.\n\n"
                   "Commands:\n"_s;
    // The width of -10 pads names on the right: "scan" gets six spaces, which lines up the
    // summaries.
    for (const Command &command : commands())
        text += u"  %1  %2\n"_s.arg(command.name, -10).arg(command.summary);
    text += u"\nOptions:\n"
            "  --demo      run the app on a simulated link, scan and speed test\n"
            "  --ca-file FILE\n"
            "              also trust the CA certificates in this PEM file for the speed\n"
            "              test (one's own Locate and ndt7 servers; certificates are still\n"
            "              verified); the Locate address is the [endpoints] locate setting\n"
            "  --help      show this help; `pelorin <command> --help` explains a command\n"
            "  --version   show the version\n"_s;
    return text;
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // value() gives an empty string when there is no such argument, where at() would be out of
    // range.
    const QString first = arguments.value(1);
    if (first == "--help"_L1 || first == "-h"_L1) {
        out << usage();
        return exitSuccess;
    }
    if (first == "--version"_L1) {
        out << "pelorin " << PELORIN_VERSION << '\n';
        return exitSuccess;
    }
    for (const Command &command : commands()) {
        // The program and command names are cut off, so a command sees only its own arguments.
        if (command.name == first)
            return command.run(arguments.mid(2), out, err);
    }
    // The same help goes to `err` with the usage code here, but to `out` with success when asked
    // for.
    err << "pelorin: unknown command '" << first << "'\n\n" << usage();
    return exitUsage;
}

} // namespace CommandLine
