// SPDX-License-Identifier: MIT
#include "link_power.h"

#include <QDir>
#include <QFile>

#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

/** The first character of a one-line sysfs attribute. */
char firstCharacter(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return '\0';
    char character = '\0';
    file.getChar(&character);
    return character;
}

} // namespace

std::optional<bool> isInterfaceUp(const QString &interfaceName)
{
    const QByteArray name = interfaceName.toUtf8();
    if (name.isEmpty() || name.size() >= IFNAMSIZ)
        return std::nullopt;
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return std::nullopt;
    ifreq request{};
    std::memcpy(request.ifr_name, name.constData(), size_t(name.size()));
    const int result = ::ioctl(descriptor, SIOCGIFFLAGS, &request);
    ::close(descriptor);
    if (result < 0)
        return std::nullopt;
    return (request.ifr_flags & IFF_UP) != 0;
}

bool isRadioBlocked(const QString &interfaceName, const QString &sysfsRoot)
{
    // The name comes from the kernel, but a name with a slash must not walk elsewhere.
    if (interfaceName.isEmpty() || interfaceName.contains(u'/') || interfaceName.startsWith(u'.'))
        return false;
    const QDir phy(sysfsRoot + QStringLiteral("/class/net/") + interfaceName + QStringLiteral("/phy80211"));
    const QStringList switches = phy.entryList({QStringLiteral("rfkill*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &rfkill : switches) {
        const QString base = phy.filePath(rfkill);
        if (firstCharacter(base + QStringLiteral("/soft")) == '1' || firstCharacter(base + QStringLiteral("/hard")) == '1')
            return true;
    }
    return false;
}
