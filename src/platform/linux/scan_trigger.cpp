// SPDX-License-Identifier: MIT
#include "scan_trigger.h"

#include "nl80211_socket.h"
#include "platform_log.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QVariantMap>

#include <netlink/genl/ctrl.h>
#include <netlink/genl/genl.h>
#include <netlink/netlink.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

/** What a scan notification carries that its interface is read from. */
constexpr auto scanEventPolicy = Netlink::policy<NL80211_ATTR_MAX>({
    {NL80211_ATTR_IFINDEX, Netlink::u32Policy},
});

/** What is left of a wait that ends at `deadline`; zero once it has passed. */
std::chrono::milliseconds timeLeftUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds::zero());
}

/** A D-Bus call's timeout for what is left of a wait: at least 1 ms, as 0 would mean the bus's default. */
int callTimeoutMS(std::chrono::steady_clock::time_point deadline)
{
    // Once the deadline has passed this gives 1, so the call is still sent but gives up almost at
    // once.
    return int(std::max<std::chrono::milliseconds::rep>(timeLeftUntil(deadline).count(), 1));
}

} // namespace

std::optional<ScanEvent> scanEventFor(nlmsghdr *message, std::uint32_t interfaceIndex)
{
    const auto attributes = Netlink::parseNl80211Message(message);
    if (!attributes)
        return std::nullopt;
    // The multicast group carries the scans of all adapters, so messages about the others are
    // dropped before the command is looked at.
    if (Netlink::u32(Netlink::checked(*attributes, scanEventPolicy)[NL80211_ATTR_IFINDEX]) != interfaceIndex)
        return std::nullopt;
    // The command is not an attribute: it sits in the generic netlink header at the start of the
    // payload.
    switch (static_cast<const genlmsghdr *>(nlmsg_data(message))->cmd) {
    case NL80211_CMD_TRIGGER_SCAN:
        return ScanEvent::Started;
    case NL80211_CMD_NEW_SCAN_RESULTS:
        return ScanEvent::ResultsReady;
    case NL80211_CMD_SCAN_ABORTED:
        return ScanEvent::Aborted;
    default:
        return std::nullopt;
    }
}

TriggerAnswer triggerAnswerFor(int error)
{
    switch (error) {
    case 0:
        return TriggerAnswer::Started;
    case -EBUSY:
    case -EINPROGRESS:
        return TriggerAnswer::AlreadyRunning;
    case -EPERM:
    case -EACCES:
        return TriggerAnswer::NotPermitted;
    // Also takes the -ENODEV that triggerNl80211Scan returns without a socket. Failed and
    // NotPermitted both lead triggerScanAndWait to ask NetworkManager.
    default:
        return TriggerAnswer::Failed;
    }
}

bool requestNetworkManagerScan(const QString &interfaceName, std::chrono::milliseconds timeout,
                               const QDBusConnection &bus)
{
    if (!bus.isConnected()) {
        qCDebug(lcPlatform, "No system bus: NetworkManager cannot be asked to scan");
        return false;
    }
    const QString service = u"org.freedesktop.NetworkManager"_s;
    // NetworkManager answers the scan request only after polkit has decided, and polkit's
    // first decision after it started can take seconds: the calls share the whole wait.
    const auto asked = std::chrono::steady_clock::now();
    // One deadline for both calls: with a timeout of 5000 ms, a device lookup that takes 3000 ms
    // leaves 2000 ms for the scan request.
    const auto deadline = asked + timeout;

    QDBusMessage findDevice = QDBusMessage::createMethodCall(service, u"/org/freedesktop/NetworkManager"_s, service,
                                                             u"GetDeviceByIpIface"_s);
    findDevice << interfaceName;
    const QDBusMessage device = bus.call(findDevice, QDBus::Block, callTimeoutMS(deadline));
    // An error and a timeout both arrive as a message of another type than ReplyMessage. The check
    // for arguments guards constFirst() below, which must not be called on an empty list.
    if (device.type() != QDBusMessage::ReplyMessage || device.arguments().isEmpty()) {
        qCDebug(lcPlatform, "NetworkManager has no device for %s: %s", qUtf8Printable(interfaceName),
                qUtf8Printable(device.errorName()));
        return false;
    }
    // An argument of another type casts to a default object path, whose text is empty and is
    // turned away next.
    const QString devicePath = qvariant_cast<QDBusObjectPath>(device.arguments().constFirst()).path();
    if (devicePath.isEmpty())
        return false;

    QDBusMessage scan = QDBusMessage::createMethodCall(service, devicePath,
                                                       u"org.freedesktop.NetworkManager.Device.Wireless"_s,
                                                       u"RequestScan"_s);
    // RequestScan takes a map of options, so an empty one has to be sent for the call to match its
    // signature.
    scan << QVariantMap();
    const QDBusMessage answer = bus.call(scan, QDBus::Block, callTimeoutMS(deadline));
    const auto answeredAfter = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
    // A normal reply means only that the request was accepted; the end of the scan is learnt from
    // the kernel's notification in waitForScanEnd.
    if (answer.type() != QDBusMessage::ReplyMessage) {
        qCDebug(lcPlatform, "NetworkManager declined to scan with %s after %lld ms: %s (%s)",
                qUtf8Printable(interfaceName), qlonglong(answeredAfter.count()), qUtf8Printable(answer.errorName()),
                qUtf8Printable(answer.errorMessage()));
        return false;
    }
    qCDebug(lcPlatform, "NetworkManager scans with %s (it answered after %lld ms)", qUtf8Printable(interfaceName),
            qlonglong(answeredAfter.count()));
    return true;
}

namespace {

using SocketPointer = std::unique_ptr<nl_sock, decltype(&nl_socket_free)>;

/** A socket in nl80211's "scan" multicast group; joining needs no privilege. */
SocketPointer openScanEventSocket()
{
    SocketPointer socket(nl_socket_alloc(), &nl_socket_free);
    if (!socket || genl_connect(socket.get()) < 0)
        return {nullptr, &nl_socket_free};
    // The kernel assigns multicast group numbers at run time, so the number is looked up by name.
    const int group = genl_ctrl_resolve_grp(socket.get(), "nl80211", NL80211_MULTICAST_GROUP_SCAN);
    if (group < 0 || nl_socket_add_membership(socket.get(), group) < 0)
        return {nullptr, &nl_socket_free};
    // Comes last because resolving the group waits for a reply on this same socket. From here on a
    // read with nothing queued returns at once, which lets the drain loop in waitForScanEnd stop.
    nl_socket_set_nonblocking(socket.get());
    return socket;
}

// Lives on the stack of waitForScanEnd and reaches onScanEvent as a bare pointer, so it must stay
// in place as long as the callbacks can run.
struct WaitState
{
    std::uint32_t interfaceIndex = 0;
    bool hasEnded = false;
};

int onScanEvent(nl_msg *message, void *argument)
{
    auto *state = static_cast<WaitState *>(argument);
    const auto event = scanEventFor(nlmsg_hdr(message), state->interfaceIndex);
    // An aborted scan ends the wait as well, since it will announce no results; waitForScanEnd
    // returns ResultsArrived for both. Started changes nothing.
    if (event == ScanEvent::ResultsReady || event == ScanEvent::Aborted)
        state->hasEnded = true;
    return NL_SKIP;
}

int acceptAnySequence(nl_msg *, void *)
{
    // Tells libnl to carry on with the message, so it reaches onScanEvent.
    return NL_OK;
}

/** Reads notifications until the scan on the interface ends, the deadline passes or the caller gives up. */
FreshScanOutcome waitForScanEnd(nl_sock *socket, std::uint32_t interfaceIndex,
                                std::chrono::steady_clock::time_point deadline, const CancellationToken &cancellation)
{
    // Short slices, so a cancelled wait ends soon.
    constexpr auto slice = std::chrono::milliseconds(100);
    // A callback set of its own, passed to each receive, leaves the one inside the socket
    // untouched.
    std::unique_ptr<nl_cb, decltype(&nl_cb_put)> callbacks(nl_cb_alloc(NL_CB_DEFAULT), &nl_cb_put);
    if (!callbacks)
        return FreshScanOutcome::NotTriggered;
    WaitState state{interfaceIndex};
    nl_cb_set(callbacks.get(), NL_CB_VALID, NL_CB_CUSTOM, onScanEvent, &state);
    // Notifications carry sequence number 0, not one of ours: the default
    // check would drop every one of them.
    nl_cb_set(callbacks.get(), NL_CB_SEQ_CHECK, NL_CB_CUSTOM, acceptAnySequence, nullptr);

    pollfd descriptor{nl_socket_get_fd(socket), POLLIN, 0};
    for (;;) {
        // Tested before the clock, so a wait that is both cancelled and out of time reports
        // Cancelled.
        if (cancellation.isCancelled())
            return FreshScanOutcome::Cancelled;
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (remaining.count() <= 0)
            return FreshScanOutcome::TimedOut;
        // With 250 ms left and no messages, the polls last up to 100, 100 and then about 50 ms, so
        // the last slice does not overrun the deadline.
        const int ready = ::poll(&descriptor, 1, int(std::min(remaining, slice).count()));
        if (ready < 0 && errno != EINTR)
            return FreshScanOutcome::TimedOut;
        // Zero means the slice ran out, a negative value here means a signal interrupted it; both
        // go back to the checks at the top.
        if (ready <= 0)
            continue;
        // Drain what is there; a lost notification (a full buffer) only costs the timeout.
        while (nl_recvmsgs(socket, callbacks.get()) >= 0 && !state.hasEnded) {
        }
        if (state.hasEnded)
            return FreshScanOutcome::ResultsArrived;
    }
}

int triggerNl80211Scan(std::uint32_t interfaceIndex)
{
    const auto socket = Nl80211Socket::open();
    // A negative errno, the form that triggerAnswerFor and the strerror(-error) in the caller's
    // log line expect.
    if (!socket)
        return -ENODEV;
    // The request goes out on a socket of its own, so its answer does not mix with the
    // notifications queued on the event socket.
    return socket->request(
        NL80211_CMD_TRIGGER_SCAN, false,
        [interfaceIndex](nl_msg *message) { nla_put_u32(message, NL80211_ATTR_IFINDEX, interfaceIndex); }, {});
}

} // namespace

FreshScanOutcome triggerScanAndWait(const WiFiScanInterface &interface, std::chrono::milliseconds timeout,
                                    const CancellationToken &cancellation)
{
    // Covers the NetworkManager request and the wait together: of 10 s, a request that takes 4 s
    // leaves 6 s to wait for results.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Listen before asking, so a quick answer is not missed.
    const SocketPointer events = openScanEventSocket();
    if (!events)
        return FreshScanOutcome::NotTriggered;

    const auto interfaceIndex = std::uint32_t(interface.index);
    const int error = triggerNl80211Scan(interfaceIndex);
    const TriggerAnswer answer = triggerAnswerFor(error);
    qCDebug(lcPlatform, "nl80211 scan trigger on %s: %s", qUtf8Printable(interface.name),
            error == 0 ? "started" : strerror(-error));
    // The || keeps NetworkManager out of it when nl80211 has started a scan or one is already
    // running; otherwise it gets only the time that is left.
    const bool isScanning = answer == TriggerAnswer::Started || answer == TriggerAnswer::AlreadyRunning
        || requestNetworkManagerScan(interface.name, timeLeftUntil(deadline));
    if (!isScanning) {
        qCDebug(lcPlatform, "No scan could be started on %s", qUtf8Printable(interface.name));
        return FreshScanOutcome::NotTriggered;
    }
    // Notifications that came in since the socket joined the group are still queued on it, so a
    // scan that has already ended is noticed at the first poll.
    return waitForScanEnd(events.get(), interfaceIndex, deadline, cancellation);
}
