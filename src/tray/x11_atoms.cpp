// SPDX-License-Identifier: MIT
#include "x11_atoms.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace X11Atoms {

// Interns a name with one blocking round trip per call, frees the reply on return and turns a null
// reply into XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace X11Atoms
