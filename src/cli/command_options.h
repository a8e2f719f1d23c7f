// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineParser>
#include <QStringList>

class QTextStream;

/**
 * Parses one command's options with QCommandLineParser and answers --help
 * and bad usage the same way for every command.
 */
class CommandOptions
{
public:
    CommandOptions(const QString &command, const QString &description);

    QCommandLineParser &parser() { return m_parser; }

    /**
     * Parses `arguments` (those after the command name). Returns an exit code
     * when the command should stop here (help shown: 0; bad usage: 2), else -1.
     */
    [[nodiscard]] int parse(const QStringList &arguments, QTextStream &out, QTextStream &err);

private:
    QString m_command;
    QCommandLineParser m_parser;
};
