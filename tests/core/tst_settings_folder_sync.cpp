// SPDX-License-Identifier: MIT
// What replacing the settings file asks of the kernel, as strace sees it: the new file synced, then
// renamed over the old one, then its folder synced, so that the rename itself is on the disk too.
//
// The test sees the calls, their order and their answers. It cannot see a power loss: whether the
// disk keeps what fsync handed it (and a tmpfs, where /tmp may live, keeps nothing either way) is
// the file system's and the drive's part, beyond what a test on a running machine can show.
#include "required_tools.h"
#include "settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

/** Set for a child that replaces the settings file at this path once and quits. */
constexpr const char *replaceAndQuitVariable = "PELORIN_TEST_REPLACE_SETTINGS_AT";

/** One system call of strace's log: "name(arguments) = result". */
struct SystemCall
{
    QString name;
    QString arguments;
    QString result;
};

/** The calls of a log written with `strace -o`, in order; lines without a whole call are left out. */
QList<SystemCall> readStraceLog(const QString &path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    static const QRegularExpression line(uR"(^(\w+)\((.*)\)\s+=\s+(.*)$)"_s);
    QList<SystemCall> calls;
    while (!log.atEnd()) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(log.readLine()).trimmed());
        if (match.hasMatch())
            calls.append({match.captured(1), match.captured(2), match.captured(3)});
    }
    return calls;
}

/** Where the file at `quotedPath` was opened, at `from` or later; -1 when nowhere. */
qsizetype findOpen(const QList<SystemCall> &calls, const QString &quotedPath, qsizetype from)
{
    for (qsizetype index = from; index < calls.size(); ++index) {
        const SystemCall &call = calls[index];
        if ((call.name == u"open"_s || call.name == u"openat"_s) && call.arguments.contains(quotedPath + u", "_s))
            return index;
    }
    return -1;
}

/** Where the descriptor that the open at `opened` gave was synced, without error and before its close; -1 when never. */
qsizetype findSyncOf(const QList<SystemCall> &calls, qsizetype opened)
{
    const QString descriptor = calls[opened].result;
    for (qsizetype index = opened + 1; index < calls.size(); ++index) {
        const SystemCall &call = calls[index];
        if (call.arguments != descriptor)
            continue;
        if (call.name == u"close"_s)
            return -1;
        if (call.name == u"fsync"_s || call.name == u"fdatasync"_s)
            return call.result == u"0"_s ? index : -1;
    }
    return -1;
}

} // namespace

class SettingsFolderSyncTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacedFileAndItsFolderReachTheDisk()
    {
        PELORIN_REQUIRE_TOOL(u"strace"_s, u"strace"_s);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString settingsPath = folder.filePath(u"pelorin.conf"_s);
        const QString logPath = folder.filePath(u"strace.log"_s);

        // This test program again, as a process that replaces the file once (see main), under strace.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(replaceAndQuitVariable), settingsPath);
        // LeakSanitizer cannot look at a process that strace holds; the sanitizer build still checks the rest.
        const QString sanitizerOptions = environment.value(u"ASAN_OPTIONS"_s);
        environment.insert(u"ASAN_OPTIONS"_s, (sanitizerOptions.isEmpty() ? QString() : sanitizerOptions + u':')
                                                  + u"detect_leaks=0"_s);
        child.setProcessEnvironment(environment);
        child.start(u"strace"_s, {u"-qq"_s, u"-s"_s, u"4096"_s, u"-o"_s, logPath, u"-e"_s,
                                  u"trace=open,openat,close,fsync,fdatasync,rename,renameat,renameat2"_s,
                                  QCoreApplication::applicationFilePath()});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAllStandardError().constData());
        QVERIFY(QFile::exists(settingsPath));

        const QList<SystemCall> calls = readStraceLog(logPath);
        QVERIFY2(!calls.isEmpty(), "strace logged no calls");

        // The rename that puts the new file in place, from the scratch file that was read back.
        const auto renamed = std::find_if(calls.cbegin(), calls.cend(), [&](const SystemCall &call) {
            return call.name.startsWith(u"rename"_s) && call.arguments.endsWith(u", \""_s + settingsPath + u'"');
        });
        QVERIFY2(renamed != calls.cend(), "the settings file was never renamed into place");
        QCOMPARE(renamed->result, u"0"_s);
        const qsizetype renamedAt = renamed - calls.cbegin();
        const QString scratch = renamed->arguments.section(u'"', 1, 1);
        QVERIFY2(scratch.startsWith(settingsPath + u'.'), qPrintable(scratch));

        // Before it: the new file was synced under its scratch name.
        bool isScratchSynced = false;
        for (qsizetype opened = findOpen(calls, u'"' + scratch + u'"', 0); opened >= 0 && opened < renamedAt;
             opened = findOpen(calls, u'"' + scratch + u'"', opened + 1)) {
            const qsizetype synced = findSyncOf(calls, opened);
            isScratchSynced = isScratchSynced || (synced >= 0 && synced < renamedAt);
        }
        QVERIFY2(isScratchSynced, "the new file was not synced before it took the settings file's place");

        // After it: the folder was opened as a folder and synced, without error.
        const QString quotedFolder = u'"' + QDir::cleanPath(folder.path()) + u'"';
        bool isFolderSynced = false;
        for (qsizetype opened = findOpen(calls, quotedFolder, renamedAt + 1); opened >= 0;
             opened = findOpen(calls, quotedFolder, opened + 1)) {
            if (calls[opened].arguments.contains(u"O_DIRECTORY"_s))
                isFolderSynced = isFolderSynced || findSyncOf(calls, opened) >= 0;
        }
        QVERIFY2(isFolderSynced, "the folder was not synced after the rename");
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (const QByteArray path = qgetenv(replaceAndQuitVariable); !path.isEmpty()) {
        QString failure;
        if (replaceSettingsFile(QFile::decodeName(path), QSettings::IniFormat, {{u"interface/name"_s, u"wlan1"_s}},
                                failure))
            return 0;
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    SettingsFolderSyncTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_settings_folder_sync.moc"
