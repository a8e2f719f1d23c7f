// SPDX-License-Identifier: MIT
#include "nl80211_socket.h"

#include "platform_log.h"

#include <netlink/genl/ctrl.h>
#include <netlink/genl/genl.h>
#include <netlink/errno.h>
#include <netlink/netlink.h>

#include <cerrno>

namespace {

/** What one request's callbacks share. */
struct RequestState
{
    // Borrowed from the caller of request(), which does not return before the exchange has ended.
    const Nl80211Socket::MessageHandler *onMessage = nullptr;
    /** 1 while replies are due; 0 once done; a negative errno on failure. */
    int result = 1;
};

// Runs for each data message of a reply. A message that does not parse is passed over, and result
// stays at 1 because more may follow.
int onValid(nl_msg *message, void *argument)
{
    auto *state = static_cast<RequestState *>(argument);
    if (const auto attributes = Netlink::parseNl80211Message(nlmsg_hdr(message)))
        (*state->onMessage)(*attributes);
    return NL_SKIP;
}

// Called at the end of a multipart reply, which is how a successful dump finishes.
int onFinish(nl_msg *, void *argument)
{
    static_cast<RequestState *>(argument)->result = 0;
    return NL_SKIP;
}

// Ends a request that is not a dump: nl_send_auto() asks for an acknowledgement by default, and
// the kernel sends it after any reply data.
int onAck(nl_msg *, void *argument)
{
    static_cast<RequestState *>(argument)->result = 0;
    return NL_STOP;
}

int onError(sockaddr_nl *, nlmsgerr *error, void *argument)
{
    // The kernel reports errors as negative errno values.
    static_cast<RequestState *>(argument)->result = error->error < 0 ? error->error : -EIO;
    return NL_STOP;
}

} // namespace

std::unique_ptr<Nl80211Socket> Nl80211Socket::open()
{
    nl_sock *socket = nl_socket_alloc();
    if (!socket)
        return nullptr;
    // Until the constructor at the end takes ownership, each failure path has to free the socket
    // itself.
    if (const int error = genl_connect(socket); error < 0) {
        qCDebug(lcPlatform, "Generic netlink unavailable: %s", nl_geterror(error));
        nl_socket_free(socket);
        return nullptr;
    }
    // One read per datagram: a buffer larger than any dump datagram the kernel builds
    // (at most 32 KiB) instead of peeking at each one's size first.
    nl_socket_set_buffer_size(socket, 1 << 20, 0);
    nl_socket_set_msg_buf_size(socket, 64 * 1024);
    // Without peeking, a datagram larger than the buffer set above would be cut off, so that size
    // must stay above the kernel's maximum.
    nl_socket_disable_msg_peek(socket);
    const int familyId = genl_ctrl_resolve(socket, "nl80211");
    if (familyId < 0) {
        qCDebug(lcPlatform, "nl80211 unavailable: %s", nl_geterror(familyId));
        nl_socket_free(socket);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here on the destructor
    // frees the socket.
    return std::unique_ptr<Nl80211Socket>(new Nl80211Socket(socket, familyId));
}

Nl80211Socket::Nl80211Socket(nl_sock *socket, int familyId)
    : m_socket(socket)
    , m_familyId(familyId)
{
}

Nl80211Socket::~Nl80211Socket()
{
    nl_socket_free(m_socket);
}

// Builds the message, sends it and then receives until a callback moves state.result away from 1.
// The call blocks, and onMessage runs on the calling thread before it returns.
int Nl80211Socket::request(std::uint8_t command, bool isDump, const AttributeWriter &writeAttributes,
                           const MessageHandler &onMessage)
{
    std::unique_ptr<nl_msg, decltype(&nlmsg_free)> message(nlmsg_alloc(), &nlmsg_free);
    if (!message)
        return -ENOMEM;
    // Port and sequence number are left for nl_send_auto() to fill in. The header must come before
    // the attributes, which are appended behind it.
    if (!genlmsg_put(message.get(), NL_AUTO_PORT, NL_AUTO_SEQ, m_familyId, 0, isDump ? NLM_F_DUMP : 0, command, 0))
        return -ENOMEM;
    if (writeAttributes)
        writeAttributes(message.get());

    std::unique_ptr<nl_cb, decltype(&nl_cb_put)> callbacks(nl_cb_alloc(NL_CB_DEFAULT), &nl_cb_put);
    if (!callbacks)
        return -ENOMEM;
    // Lives on the stack while the callbacks hold its address, which is why they are registered in
    // a callback set of this request alone and not on the socket.
    RequestState state{&onMessage};
    nl_cb_set(callbacks.get(), NL_CB_VALID, NL_CB_CUSTOM, onValid, &state);
    nl_cb_set(callbacks.get(), NL_CB_FINISH, NL_CB_CUSTOM, onFinish, &state);
    nl_cb_set(callbacks.get(), NL_CB_ACK, NL_CB_CUSTOM, onAck, &state);
    nl_cb_err(callbacks.get(), NL_CB_CUSTOM, onError, &state);

    if (const int sent = nl_send_auto(m_socket, message.get()); sent < 0)
        return -EIO;
    while (state.result > 0) {
        // One call may deliver only part of a dump, hence the loop. After onError() the call
        // itself fails too; checking result again lets the kernel's errno, such as -ENODEV,
        // through in place of -EIO.
        if (nl_recvmsgs(m_socket, callbacks.get()) < 0 && state.result > 0)
            return -EIO;
    }
    return state.result;
}

int Nl80211Socket::dumpForInterface(std::uint8_t command, std::uint32_t interfaceIndex,
                                    const MessageHandler &onMessage)
{
    return request(
        command, true, [interfaceIndex](nl_msg *message) { nla_put_u32(message, NL80211_ATTR_IFINDEX, interfaceIndex); },
        onMessage);
}
