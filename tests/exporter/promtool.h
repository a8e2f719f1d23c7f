// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

/**
 * What `promtool check metrics` (Prometheus' own linter and parser) says
 * about an exposition: empty when it accepts it, else its complaints.
 * Call PELORIN_REQUIRE_TOOL("promtool", "prometheus") first.
 */
inline QString promtoolComplaints(const QByteArray &exposition)
{
    QProcess promtool;
    promtool.start(QStringLiteral("promtool"), {QStringLiteral("check"), QStringLiteral("metrics")});
    if (!promtool.waitForStarted(10000))
        return QStringLiteral("promtool did not start: ") + promtool.errorString();
    promtool.write(exposition);
    promtool.closeWriteChannel();
    if (!promtool.waitForFinished(30000))
        return QStringLiteral("promtool did not finish");
    const QString output = QString::fromUtf8(promtool.readAllStandardOutput() + promtool.readAllStandardError());
    if (promtool.exitStatus() == QProcess::NormalExit && promtool.exitCode() == 0)
        return {};
    return output.isEmpty() ? QStringLiteral("promtool failed without a word") : output;
}
