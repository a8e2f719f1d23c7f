// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QTextStream;

/**
 * `pelorin <command>`: the headless side of the one executable. Each command
 * gets its own arguments (after the command name) and the two output streams,
 * and returns the process exit code: 0 done, 1 failed, 2 bad usage.
 */
namespace CommandLine {

inline constexpr int exitSuccess = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

struct Command
{
    QString name;
    QString summary;
    std::function<int(const QStringList &arguments, QTextStream &out, QTextStream &err)> run;
};

/** Every command, in the order `pelorin --help` lists them. */
[[nodiscard]] QList<Command> commands();

/** Whether these arguments ask for a command (or help) rather than the desktop app. */
[[nodiscard]] bool isCommandInvocation(const QStringList &arguments);

/**
 * Runs the command named in `arguments` (the program name first). Needs a
 * QCoreApplication; returns the exit code.
 */
int run(const QStringList &arguments, QTextStream &out, QTextStream &err);

/** The top-level usage text. */
[[nodiscard]] QString usage();

} // namespace CommandLine
