// SPDX-License-Identifier: MIT
#include "command_options.h"

#include "command_line.h"

#include <QTextStream>

using namespace Qt::StringLiterals;

// Gives every command the same handling of --help and bad usage. The constructor prepares the
// parser, the command adds its own options through parser(), and parse() then either writes a
// message and returns an exit code or returns -1. Options must be added before parse() runs, and
// their values are read after it.
CommandOptions::CommandOptions(const QString &command, const QString &description)
    : m_command(command)
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
}

int CommandOptions::parse(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // QCommandLineParser expects the program name first.
    if (!m_parser.parse(QStringList{u"pelorin "_s + m_command} + arguments)) {
        err << "pelorin " << m_command << ": " << m_parser.errorText() << '\n'
            << "Try 'pelorin " << m_command << " --help'.\n";
        return CommandLine::exitUsage;
    }
    // QCommandLineParser::parse() only records --help, where process() would print and exit. An
    // unknown option beside it has already ended in exitUsage above.
    if (m_parser.isSet(u"help"_s)) {
        // The parser names the program as it was started; people type "pelorin <command>".
        QString help = m_parser.helpText();
        // Only the first line is replaced, so the description and option list stay as the parser
        // wrote them.
        help.replace(0, help.indexOf(u'\n'), u"Usage: pelorin "_s + m_command + u" [options]"_s);
        out << help;
        return CommandLine::exitSuccess;
    }
    if (!m_parser.positionalArguments().isEmpty()) {
        err << "pelorin " << m_command << ": unexpected argument '" << m_parser.positionalArguments().first()
            << "'\nTry 'pelorin " << m_command << " --help'.\n";
        return CommandLine::exitUsage;
    }
    // Lies below every exit code, so callers stop on `>= 0`.
    return -1;
}
