// SPDX-License-Identifier: MIT
#include "link_power.h"

#include <QDir>
#include <QFile>

#include <net/if.h>
#include <sys/ioctl.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace {

/** The first character of a one-line sysfs attribute; plain system calls, as this runs every sample. */
char firstCharacter(const QString &path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return '\0';
    char character = '\0';
    // An empty attribute or a failed read gives the same '\0' as a file that cannot be opened, and
    // callers compare with '1' only.
    if (::read(descriptor, &character, 1) != 1)
        character = '\0';
    ::close(descriptor);
    return character;
}

} // namespace

std::optional<bool> isInterfaceUp(const QString &interfaceName)
{
    const QByteArray name = interfaceName.toUtf8();
    // IFNAMSIZ (16) counts the closing NUL, so a name has at most 15 bytes. The copy into ifr_name
    // below relies on this check. The length is taken in UTF-8 bytes, not in characters.
    if (name.isEmpty() || name.size() >= IFNAMSIZ)
        return std::nullopt;
    // No traffic goes through this socket; the ioctl only needs a socket descriptor to reach the
    // kernel's network interfaces.
    const int descriptor = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return std::nullopt;
    // Zeroed, so the name copied without its NUL is still terminated.
    ifreq request{};
    std::memcpy(request.ifr_name, name.constData(), size_t(name.size()));
    const int result = ::ioctl(descriptor, SIOCGIFFLAGS, &request);
    ::close(descriptor);
    if (result < 0)
        return std::nullopt;
    return (request.ifr_flags & IFF_UP) != 0;
}

QStringList rfkillSwitches(const QString &interfaceName, const QString &sysfsRoot)
{
    // The name comes from the kernel, but a name with a slash must not walk elsewhere.
    if (interfaceName.isEmpty() || interfaceName.contains(u'/') || interfaceName.startsWith(u'.'))
        return {};
    // For "wlan0" this is /sys/class/net/wlan0/phy80211. An interface without that directory lists
    // no entries, and so ends up as not blocked.
    const QDir phy(sysfsRoot + QStringLiteral("/class/net/") + interfaceName + QStringLiteral("/phy80211"));
    QStringList switches;
    for (const QString &rfkill : phy.entryList({QStringLiteral("rfkill*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        switches.append(phy.filePath(rfkill));
    return switches;
}

bool isAnySwitchBlocking(const QStringList &rfkillSwitches)
{
    for (const QString &rfkill : rfkillSwitches) {
        // Software and hardware blocks are separate attributes and either one silences the radio.
        // A switch that cannot be read counts as not blocking.
        if (firstCharacter(rfkill + QStringLiteral("/soft")) == '1' || firstCharacter(rfkill + QStringLiteral("/hard")) == '1')
            return true;
    }
    return false;
}

// Looks the switches up anew on each call; a caller that samples often can keep the list and ask
// isAnySwitchBlocking directly.
bool isRadioBlocked(const QString &interfaceName, const QString &sysfsRoot)
{
    return isAnySwitchBlocking(rfkillSwitches(interfaceName, sysfsRoot));
}
