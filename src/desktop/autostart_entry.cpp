// SPDX-License-Identifier: MIT
#include "autostart_entry.h"

#include "app_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

/** The value of `key` in the [Desktop Entry] group, or an empty text. */
QString desktopEntryValue(const QString &contents, QStringView key)
{
    // Lines before the first group header, and those in other groups, are skipped, so a Hidden key
    // in an action group cannot switch the entry off.
    bool inMainGroup = false;
    for (QStringView line : QStringView(contents).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == u"[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // A line without an equals sign gives -1 and one with an empty key gives 0; both are
        // passed over. Spaces around the sign are dropped, so "Hidden = true" yields "true", and
        // the first match wins.
        if (equals > 0 && line.first(equals).trimmed() == key)
            return line.sliced(equals + 1).trimmed().toString();
    }
    // A missing key looks the same as an empty value. entryIsActive() counts on this: an empty
    // text equals neither "true" nor "false", so an entry without either key is active.
    return QString();
}

QStringList configDirectories()
{
    // XDG_CONFIG_DIRS, with its default, as the XDG Autostart specification reads it.
    const QString variable = qEnvironmentVariable("XDG_CONFIG_DIRS");
    // An empty variable gets the default just like an unset one. Empty parts are dropped and the
    // order is kept: "/a::/b" gives /a, then /b.
    return variable.isEmpty() ? QStringList{u"/etc/xdg"_s} : variable.split(u':', Qt::SkipEmptyParts);
}

} // namespace

AutostartEntry::AutostartEntry(QString applicationId, QString command, QObject *parent)
    : StartAtLoginSetting(parent)
    , m_applicationId(std::move(applicationId))
    , m_command(std::move(command))
{
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        // Watches are renewed first: if the change was the autostart directory appearing in its
        // parent, later changes inside it would otherwise go unnoticed. The signal follows any
        // change in a watched directory, so the state itself may be the same as before.
        watchDirectories();
        Q_EMIT isEnabledChanged();
    });
    watchDirectories();
}

QString AutostartEntry::userEntryPath() const
{
    const QString configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(configHome).filePath(u"autostart/"_s + m_applicationId + u".desktop"_s);
}

QStringList AutostartEntry::systemEntryPaths() const
{
    QStringList paths;
    for (const QString &directory : configDirectories())
        paths.append(QDir(directory).filePath(u"autostart/"_s + m_applicationId + u".desktop"_s));
    return paths;
}

bool AutostartEntry::entryIsActive(const QString &contents)
{
    if (desktopEntryValue(contents, u"Hidden").compare("true"_L1, Qt::CaseInsensitive) == 0)
        return false;
    return desktopEntryValue(contents, u"X-GNOME-Autostart-enabled").compare("false"_L1, Qt::CaseInsensitive) != 0;
}

// A file that exists but cannot be opened counts as inactive.
bool AutostartEntry::fileIsActive(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return entryIsActive(QString::fromUtf8(file.readAll()));
}

bool AutostartEntry::isEnabled() const
{
    // The user's entry, when there is one, overrides every system entry of the same name.
    if (QFile::exists(userEntryPath()))
        return fileIsActive(userEntryPath());
    // The first existing file decides, even when it is inactive; later directories are not
    // consulted.
    for (const QString &path : systemEntryPaths()) {
        if (QFile::exists(path))
            return fileIsActive(path);
    }
    return false;
}

bool AutostartEntry::write(bool enabled)
{
    // This looks at the system entries alone. isEnabled() would not do here, since an existing
    // user entry would hide what they say.
    const bool systemEntryStarts = [&] {
        for (const QString &path : systemEntryPaths()) {
            if (QFile::exists(path))
                return fileIsActive(path);
        }
        return false;
    }();
    const QString path = userEntryPath();
    bool written = true;
    // With no active system entry, having no user file is enough to be off. A file that is already
    // absent counts as success.
    if (!enabled && !systemEntryStarts) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            qCWarning(lcApp) << "cannot remove the autostart entry" << path;
            written = false;
        }
    } else {
        // On: our entry. Off over a system entry: a Hidden one of the same name.
        QString text = entryText();
        // The text still carries X-GNOME-Autostart-enabled=true, but entryIsActive() tests Hidden
        // first, so the entry reads as off.
        if (!enabled)
            text += u"Hidden=true\n"_s;
        // QSaveFile replaces the target only on commit(), so a failed write leaves the previous
        // entry intact.
        QSaveFile file(path);
        written = QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly)
            && file.write(text.toUtf8()) >= 0 && file.commit();
        if (!written)
            qCWarning(lcApp) << "cannot write the autostart entry" << path << file.errorString();
    }
    // mkpath() may just have created the directory, which can now be watched itself. The signal
    // goes out after a failure too, so listeners can read the actual state again.
    watchDirectories();
    Q_EMIT isEnabledChanged();
    return written;
}

QString AutostartEntry::entryText() const
{
    // Both values go into one arg() call, which substitutes in a single pass. With chained calls,
    // a "%2" inside the command would be replaced as well.
    return u"[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Pelorin\n"
           "Comment=Watch the Wi-Fi link from the system tray\n"
           "Exec=%1\n"
           "Icon=%2\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n"_s.arg(m_command, m_applicationId);
}

QString AutostartEntry::commandForThisExecutable()
{
    const QString program = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(program).fileName();
    // Canonical paths see through symbolic links, so a link on PATH to this binary still allows
    // the short name. If PATH finds another program of that name, or none, the absolute path is
    // used.
    if (QFileInfo(QStandardPaths::findExecutable(name)).canonicalFilePath() == QFileInfo(program).canonicalFilePath())
        return name;
    return quoteExecArgument(program);
}

QString AutostartEntry::quoteExecArgument(const QString &argument)
{
    static const QString reserved = u" \t\n\"'\\><~|&;$*?#()`"_s;
    QString quoted = argument;
    const bool needsQuotes = argument.isEmpty()
        || std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    // For example, /opt/my app/a$b becomes "/opt/my app/a\$b", quotes included, while /usr/bin/app
    // stays as it is.
    if (needsQuotes) {
        quoted.clear();
        for (const QChar c : argument) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
                quoted += u'\\';
            quoted += c;
        }
        quoted = u'"' + quoted + u'"';
    }
    // A lone % would start a field code, quoted or not.
    return quoted.replace(u'%', u"%%"_s);
}

void AutostartEntry::watchDirectories()
{
    QStringList directories{QFileInfo(userEntryPath()).absolutePath()};
    for (const QString &path : systemEntryPaths())
        directories.append(QFileInfo(path).absolutePath());
    for (const QString &directory : directories) {
        // A directory that is not there yet is noticed when its parent gains it.
        const QString watched = QFileInfo(directory).isDir() ? directory : QFileInfo(directory).absolutePath();
        // Only one level up is tried: when the parent is missing too, nothing is watched for that
        // entry. The check against directories() keeps repeated calls from adding a path twice.
        if (QFileInfo(watched).isDir() && !m_watcher.directories().contains(watched))
            m_watcher.addPath(watched);
    }
}
