// SPDX-License-Identifier: MIT
#pragma once

#include <xcb/xcb.h>

namespace X11Atoms {

/** The atom of `name` on this X server (created when missing); XCB_ATOM_NONE when the server does not answer. */
[[nodiscard]] xcb_atom_t atom(xcb_connection_t *connection, const char *name);

} // namespace X11Atoms
