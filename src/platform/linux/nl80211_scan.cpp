// SPDX-License-Identifier: MIT
#include "nl80211_scan.h"

#include "link_power.h"
#include "nl80211_interface.h"
#include "nl80211_scan_parse.h"
#include "nl80211_socket.h"
#include "scan_trigger.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

// Lists the managed interfaces and reads the kernel's BSS table as scanned networks. interfaces()
// supplies the index that listNetworks() puts into its dump request, and both use one socket,
// opened on demand. listNetworks() gathers the entries of a dump and passes them with the current
// boot time to scannedNetworksFromBss(), which drops the outdated ones. When the dump fails for
// good the socket is closed, so the next call starts on a new one. Fresh scans go to
// triggerScanAndWait() and leave this socket alone.
std::uint64_t boottimeNowNS()
{
    timespec now{};
    // Has to be the clock behind NL80211_BSS_LAST_SEEN_BOOTTIME, as the two are subtracted. It
    // also keeps counting during suspend.
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::uint64_t(now.tv_sec) * 1'000'000'000u + std::uint64_t(now.tv_nsec);
}

/** A dump that changed under the kernel's feet fails as a whole; a fresh socket tries again. */
constexpr int dumpAttempts = 3;

} // namespace

Nl80211ScanSource::Nl80211ScanSource() = default;
Nl80211ScanSource::~Nl80211ScanSource() = default;

QList<WiFiScanInterface> Nl80211ScanSource::interfaces()
{
    QList<WiFiScanInterface> interfaces;
    for (const Nl80211Interface &interface : listManagedInterfaces(m_socket)) {
        // An unknown up state counts as on here, whereas Nl80211InterfaceSource::isPoweredOn()
        // takes it as off.
        const bool isOn = isInterfaceUp(interface.name).value_or(true) && !isRadioBlocked(interface.name);
        // The kernel names the network only while the interface is associated.
        interfaces.append(WiFiScanInterface{interface.name, int(interface.interfaceIndex), isOn,
                                            isOn && interface.ssid.has_value()});
    }
    return interfaces;
}

WiFiScanListing Nl80211ScanSource::listNetworks(const WiFiScanInterface &interface)
{
    int result = -ENODEV;
    for (int attempt = 0; attempt < dumpAttempts; ++attempt) {
        // An interrupted dump leaves its tail in the socket: start over on a new one.
        if (!m_socket || attempt > 0)
            m_socket = Nl80211Socket::open();
        if (!m_socket)
            return WiFiScanFailure{QStringLiteral("nl80211 is not available")};

        // Created anew for each attempt, so the entries of an interrupted dump do not mix with
        // those of the next.
        QList<Nl80211BssEntry> entries;
        result = m_socket->dumpForInterface(NL80211_CMD_GET_SCAN, std::uint32_t(interface.index),
                                            [&entries](const Netlink::Nl80211Attributes &attributes) {
                                                if (auto entry = parseScanResult(attributes))
                                                    entries.append(std::move(*entry));
                                            });
        if (result == 0)
            return scannedNetworksFromBss(entries, boottimeNowNS());
        // Other errors, such as -ENODEV, end the loop at once. -EIO is also what request() returns
        // when sending or receiving fails.
        if (result != -EIO && result != -EINTR && result != -EAGAIN)
            break;
    }
    m_socket.reset();
    return WiFiScanFailure{QString::fromLocal8Bit(std::strerror(-result))};
}

FreshScanOutcome Nl80211ScanSource::requestFreshScan(const WiFiScanInterface &interface,
                                                     std::chrono::milliseconds timeout,
                                                     const CancellationToken &cancellation)
{
    return triggerScanAndWait(interface, timeout, cancellation);
}
