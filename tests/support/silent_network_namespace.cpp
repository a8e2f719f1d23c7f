// SPDX-License-Identifier: MIT
#include "silent_network_namespace.h"

#include "required_tools.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

/** Runs ip with `arguments`; true when it succeeded, else what it said in `failure` when asked. */
bool ip(const QStringList &arguments, QString *failure = nullptr)
{
    QProcess process;
    process.start(u"ip"_s, arguments);
    const bool isDone = process.waitForFinished(5000);
    if (isDone && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    if (failure) {
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        *failure = u"ip %1 failed: %2"_s.arg(arguments.join(u' '),
                                              isDone ? said : u"no answer within 5 s"_s);
    }
    return false;
}

} // namespace

SilentNetworkNamespace::SilentNetworkNamespace(const QString &purpose, Resolver resolver)
{
    if (const QString missing = missingTool(u"ip"_s, u"iproute2"_s); !missing.isEmpty()) {
        // scripts/test installs iproute2: only a developer's machine may lack it.
        (isContinuousIntegration() ? m_setUpFailure : m_whyUnavailable) = missing;
        return;
    }
    // Only root may make one. Under CI=true the tests run as root, so a refusal there is a failure.
    if (::geteuid() != 0 && !isContinuousIntegration()) {
        m_whyUnavailable = u"not root: making a network namespace needs root"_s;
        return;
    }
    m_name = u"pelorin-%1-%2"_s.arg(purpose).arg(QCoreApplication::applicationPid());
    if (QString failure; !ip({u"netns"_s, u"add"_s, m_name}, &failure)) {
        m_setUpFailure = failure;
        m_name.clear();
        return;
    }
    if (!configureLinks() || !enterNetworkNamespace())
        m_setUpFailure = u"the network namespace was created, but setting it up failed"_s;
    else if (resolver == Resolver::Silent && !silenceResolver())
        m_setUpFailure = u"could not put the silent resolver in place in a mount namespace of the test's own"_s;
}

SilentNetworkNamespace::~SilentNetworkNamespace()
{
    if (m_silentResolver >= 0)
        ::close(m_silentResolver);
    if (!m_name.isEmpty())
        ip({u"netns"_s, u"del"_s, m_name});
}

bool SilentNetworkNamespace::inside(const QStringList &arguments) const
{
    return ip(QStringList{u"-n"_s, m_name} + arguments);
}

bool SilentNetworkNamespace::configureLinks() const
{
    return inside({u"link"_s, u"set"_s, u"lo"_s, u"up"_s})
        && inside({u"link"_s, u"add"_s, u"silent0"_s, u"type"_s, u"veth"_s, u"peer"_s, u"name"_s, u"silent1"_s})
        && inside({u"addr"_s, u"add"_s, u"10.98.0.2/24"_s, u"dev"_s, u"silent0"_s})
        && inside({u"link"_s, u"set"_s, u"silent0"_s, u"up"_s}) && inside({u"link"_s, u"set"_s, u"silent1"_s, u"up"_s})
        // A fixed neighbour entry: the packets go out and nobody is there to answer.
        && inside({u"neigh"_s, u"add"_s, silentAddress, u"lladdr"_s, u"02:00:00:00:00:01"_s, u"dev"_s, u"silent0"_s,
                   u"nud"_s, u"permanent"_s})
        && inside({u"route"_s, u"add"_s, u"default"_s, u"via"_s, silentAddress});
}

bool SilentNetworkNamespace::enterNetworkNamespace() const
{
    const int descriptor = ::open(qPrintable(u"/run/netns/"_s + m_name), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool isEntered = ::setns(descriptor, CLONE_NEWNET) == 0;
    ::close(descriptor);
    return isEntered;
}

bool SilentNetworkNamespace::replaceFile(const char *path, const QByteArray &contents)
{
    QFile file(m_files.filePath(QString::fromLatin1(path).section(u'/', -1)));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return false;
    file.close();
    return ::mount(qPrintable(file.fileName()), path, nullptr, MS_BIND, nullptr) == 0;
}

bool SilentNetworkNamespace::silenceResolver()
{
    // Queries reach this socket and stay unread.
    m_silentResolver = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_silentResolver < 0 || ::bind(m_silentResolver, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
        return false;
    // One try of 15 s per query: far longer than any time-out under test, so that whatever waits
    // for the resolver shows.
    return m_files.isValid() && ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && replaceFile("/etc/resolv.conf", "nameserver 127.0.0.1\noptions timeout:15 attempts:1\n")
        && replaceFile("/etc/nsswitch.conf", "passwd: files\ngroup: files\nhosts: files dns\n")
        // Loopback servers listen on 127.0.0.1 only; ::1 would refuse, and the client might give up on it.
        && replaceFile("/etc/hosts", "127.0.0.1 localhost\n");
}
