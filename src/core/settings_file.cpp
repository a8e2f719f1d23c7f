// SPDX-License-Identifier: MIT
#include "settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

/**
 * A file beside the settings that only this process uses: "pelorin.conf.<pid>-<n>.<step>".
 * Each write takes the next number, so that QSettings' cache of the files it has read never
 * answers for what is on the disk now.
 */
QString scratchPath(const QString &path, QLatin1StringView step)
{
    static std::atomic<int> lastSerial = 0;
    return u"%1.%2-%3.%4"_s.arg(path).arg(QCoreApplication::applicationPid()).arg(++lastSerial).arg(step);
}

/** True when `read` is what writing `written` gives back: numbers come back as text. */
bool readsBackAs(const QVariant &read, const QVariant &written)
{
    if (written.typeId() == QMetaType::QByteArray)
        return read.typeId() == QMetaType::QByteArray && read.toByteArray() == written.toByteArray();
    return read == written || read.toString() == written.toString();
}

/** True when the settings file at `path` holds exactly `values`. */
bool holdsExactly(const QString &path, QSettings::Format format, const QHash<QString, QVariant> &values)
{
    const QSettings file(path, format);
    if (file.status() != QSettings::NoError || file.allKeys().size() != values.size())
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!file.contains(it.key()) || !readsBackAs(file.value(it.key()), it.value()))
            return false;
    }
    return true;
}

bool renameFile(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

/** Private to its owner and on the disk, not only in the page cache. */
bool makePrivateAndDurable(const QString &path)
{
    QFile file(path);
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && file.open(QIODevice::ReadOnly)
        && ::fsync(file.handle()) == 0;
}

/**
 * Puts the folder of `path` on the disk: a rename changes the folder, not the file, so until then
 * a power loss may bring back the old name's file. Empty on success, else why not.
 */
QString syncFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const bool isSynced = ::fsync(descriptor) == 0;
    const int syncError = errno;
    ::close(descriptor);
    return isSynced ? QString() : QString::fromLocal8Bit(std::strerror(syncError));
}

} // namespace

bool replaceSettingsFile(const QString &path, QSettings::Format format, const QHash<QString, QVariant> &values,
                         QString &failure)
{
    const QString written = scratchPath(path, "saving"_L1);
    const QString checked = scratchPath(path, "checking"_L1);
    const auto fail = [&](const QString &reason) {
        QFile::remove(written);
        QFile::remove(checked);
        failure = reason;
        return false;
    };
    {
        QSettings file(written, format);
        file.clear();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file.setValue(it.key(), it.value());
        file.sync();
        if (file.status() != QSettings::NoError)
            return fail(u"the new file could not be written"_s);
    }
    // QSettings writes no file for no keys; an empty file stands for them.
    if (!QFile::exists(written) && !QFile(written).open(QIODevice::WriteOnly))
        return fail(u"the new file could not be created"_s);
    // Read back under a name QSettings has not read before, so the disk answers, not its cache.
    if (!renameFile(written, checked))
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!holdsExactly(checked, format, values))
        return fail(u"the new file did not read back whole"_s);
    if (!makePrivateAndDurable(checked))
        return fail(u"the new file could not be made private and durable"_s);
    if (!renameFile(checked, path))
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (const QString folderFailure = syncFolderOf(path); !folderFailure.isEmpty()) {
        failure = u"the new file is in place, but its folder could not be synced: "_s + folderFailure;
        return false;
    }
    return true;
}

std::optional<SettingsFileContents> readSettingsFile(const QString &path, QSettings::Format format)
{
    SettingsFileContents contents;
    contents.identity = settingsFileIdentity(path);
    if (contents.identity.isEmpty())
        return contents;
    // A second name for the same file (a copy where the file system has no links): the file read
    // is the one whose identity was taken, even if another writer replaces it meanwhile.
    const QString reading = scratchPath(path, "reading"_L1);
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(reading).constData()) == 0) {
        contents.identity = settingsFileIdentity(reading);
    } else if (errno == ENOENT) {
        return SettingsFileContents{};
    } else if (!QFile::copy(path, reading)) {
        return std::nullopt;
    }
    bool isReadable = false;
    {
        const QSettings file(reading, format);
        // A file that does not parse is read as far as it goes; only one that cannot be read at all fails.
        isReadable = file.status() != QSettings::AccessError;
        for (const QString &key : file.allKeys())
            contents.values.insert(key, file.value(key));
    }
    QFile::remove(reading);
    if (!isReadable)
        return std::nullopt;
    return contents;
}

SettingsFileLock::SettingsFileLock(const QString &path)
    : m_folder(QFileInfo(path).absolutePath())
{
}

SettingsFileLock::~SettingsFileLock()
{
    // Closing the folder lets the lock go.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool SettingsFileLock::lock(std::chrono::milliseconds timeout, QString &failure)
{
    QDir().mkpath(m_folder);
    m_descriptor = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_descriptor < 0)
        return true;
    QElapsedTimer waited;
    waited.start();
    while (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true;
        if (waited.elapsed() >= timeout.count()) {
            failure = u"another program kept it locked for %1 s"_s.arg(double(timeout.count()) / 1000);
            return false;
        }
        // Another program's save takes milliseconds.
        QThread::msleep(2);
    }
    return true;
}

void removeAbandonedScratchFiles(const QString &path)
{
    const QFileInfo settings(path);
    const QString prefix = settings.fileName() + u'.';
    const QStringList patterns{prefix + u"*.saving"_s, prefix + u"*.saving.lock"_s, prefix + u"*.checking"_s,
                               prefix + u"*.reading"_s};
    for (const QFileInfo &file : settings.dir().entryInfoList(patterns, QDir::Files | QDir::Hidden)) {
        // Only files of writers that no longer run: another live process may be saving right now.
        bool isNumber = false;
        const qint64 pid = file.fileName().mid(prefix.size()).section(u'-', 0, 0).toLongLong(&isNumber);
        if (isNumber && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(file.filePath());
    }
}

QByteArray settingsFileIdentity(const QString &path)
{
    struct stat status{};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QByteArray::number(quint64(status.st_ino)) + ':' + QByteArray::number(qint64(status.st_size)) + ':'
        + QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' + QByteArray::number(qint64(status.st_mtim.tv_nsec));
}
