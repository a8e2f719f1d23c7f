// SPDX-License-Identifier: MIT
// runCommand against fake tools: choice of candidate, output, failures, time-out.
#include "command_runner.h"
#include "fake_executables.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;

// Runs small shell scripts through runCommand and checks what comes back: decoded standard output,
// or an empty string when nothing could be run or the tool hung. Each test makes its own scripts
// with FakeExecutables. Expected error messages are registered before the call, because QtTest
// matches them as they are logged and fails the test if they never come.
class CommandRunnerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void output_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addRow("standard output is returned") << QByteArray("echo 'gateway: 10.0.0.1'") << QStringList()
                                                     << u"gateway: 10.0.0.1\n"_s;
        QTest::addRow("a failing exit status still gives the output")
            << QByteArray("echo partial; exit 3") << QStringList() << u"partial\n"_s;
        // The brackets show where each argument begins and ends, and keep echo from taking -n as
        // an option. A shell in between would have run $(id) and split off ls.
        QTest::addRow("arguments arrive as separate words, never through a shell")
            << QByteArray("for a in \"$@\"; do echo \"[$a]\"; done") << QStringList{u"-n"_s, u"a b"_s, u"$(id); ls"_s}
            << u"[-n]\n[a b]\n[$(id); ls]\n"_s;
        // Two million bytes are more than a pipe normally holds, so the tool would block before
        // "done" if its error output went into a pipe that nobody reads.
        QTest::addRow("error output is discarded, however much")
            << QByteArray("head -c 2000000 /dev/zero >&2; echo done") << QStringList() << u"done\n"_s;
        // The script's printf turns \377 into the byte FF, which is never valid in UTF-8.
        QTest::addRow("invalid UTF-8 becomes replacement characters")
            << QByteArray("printf 'a\\377b\\n'") << QStringList() << u"a\uFFFDb\n"_s;
        QTest::addRow("UTF-8 is decoded") << QByteArray("printf 'caf\\303\\251'") << QStringList() << u"café"_s;
    }
    void output()
    {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        FakeExecutables tools;
        const QString tool = tools.add(u"tool"_s, script);
        QCOMPARE(runCommand({tool}, arguments), output);
    }

    void firstExecutableCandidateIsUsed()
    {
        FakeExecutables tools;
        const QString notExecutable = tools.add(u"first"_s, "echo first", false);
        const QString second = tools.add(u"second"_s, "echo second");
        // This one could run as well, so the test also shows that the search stops at the first
        // usable candidate.
        const QString third = tools.add(u"third"_s, "echo third");
        QCOMPARE(runCommand({tools.path(u"missing"_s), notExecutable, tools.path(u""_s), second, third}, {}),
                 u"second\n"_s);
    }

    void noExecutableCandidateLogsAndGivesNothing()
    {
        FakeExecutables tools;
        const QString notExecutable = tools.add(u"tool"_s, "echo never", false);
        const QString missing = tools.path(u"missing"_s);
        QTest::ignoreMessage(QtCriticalMsg,
                             qPrintable(u"No executable found for candidates: %1, %2"_s.arg(missing, notExecutable)));
        QCOMPARE(runCommand({missing, notExecutable}, {}), QString());
    }

    void childThatCannotStartLogsAndGivesNothing()
    {
        FakeExecutables tools;
        // Executable, but neither a script with an interpreter nor a binary the kernel can load.
        const QString broken = tools.path(u"broken"_s);
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The literal is split because E is a hexadecimal digit and would otherwise be read as
        // part of the \x7f escape.
        file.write("\x7f" "ELF garbage");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        // The path is escaped, since a dot in it would match any character. The reason after the
        // colon is left open.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(u"^Failed to run %1: .+"_s.arg(QRegularExpression::escape(broken))));
        QCOMPARE(runCommand({broken}, {}), QString());
    }

    void hungToolIsKilledAfterTheTimeOut()
    {
        FakeExecutables tools;
        const QString pidFile = tools.path(u"pid"_s);
        // exec puts sleep in the shell's place under the same process number, so the number in the
        // file is that of the process that hangs. The gateway line is printed before the hang, yet
        // the expected result is empty: output from a run that timed out is dropped.
        const QString tool = tools.add(u"tool"_s, "echo $$ > '" + pidFile.toUtf8() + "'; echo 'gateway: 10.0.0.1'; exec sleep 30");
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(runCommand({tool}, {}), QString());
        QVERIFY2(timer.elapsed() >= 1900 && timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
        QFile pid(pidFile);
        QVERIFY(pid.open(QIODevice::ReadOnly));
        const QByteArray processFolder = "/proc/" + pid.readAll().trimmed();
        // A process keeps its folder in /proc until its parent has collected its exit status, so
        // runCommand must have both killed and reaped the tool by now.
        QVERIFY2(!QFile::exists(QString::fromLatin1(processFolder)), "the hung tool is still running");
    }
};

QTEST_GUILESS_MAIN(CommandRunnerTest)
#include "tst_command_runner.moc"
