// SPDX-License-Identifier: MIT
#pragma once

#include "command_line.h"

#include <QStringList>
#include <QTextStream>

/** What one run of `pelorin <arguments>` printed and returned, run in this process. */
struct CommandRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline CommandRun runPelorin(const QStringList &arguments)
{
    CommandRun run;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    run.exitCode = CommandLine::run(QStringList{QStringLiteral("pelorin")} + arguments, out, err);
    out.flush();
    err.flush();
    return run;
}
