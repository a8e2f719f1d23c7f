// SPDX-License-Identifier: MIT
#include "command_runner.h"

#include "sampling_log.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// Runs an external tool and returns what it printed, blocking the caller meanwhile. runCommand
// takes the first usable path from firstExecutable, starts it and waits for its start and then its
// end. Each failure gives empty text, so callers cannot tell it from a tool that printed nothing.
QString firstExecutable(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable())
            return candidate;
    }
    return {};
}

} // namespace

QString runCommand(const QStringList &candidates, const QStringList &arguments, std::chrono::milliseconds timeout)
{
    const QString executable = firstExecutable(candidates);
    if (executable.isEmpty()) {
        qCCritical(lcSampling, "No executable found for candidates: %s",
                   qUtf8Printable(candidates.join(QStringLiteral(", "))));
        return {};
    }

    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    // A tool that reads its input meets the end at once instead of waiting for it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(int(timeout.count()))) {
        qCCritical(lcSampling, "Failed to run %s: %s", qUtf8Printable(executable),
                   qUtf8Printable(process.errorString()));
        return {};
    }
    // A second, separate wait: with 2000 ms, start and run together may take up to about 4000 ms.
    if (!process.waitForFinished(int(timeout.count()))) {
        // A hung tool must not hold the sample; what it printed so far is not trusted.
        process.kill();
        // Lets the killed child end before `process` is destroyed.
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
