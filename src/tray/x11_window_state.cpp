// SPDX-License-Identifier: MIT
#include "x11_window_state.h"

#include "x11_atoms.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <vector>

// Merges the two skip states into the window's _NET_WM_STATE property: it reads the list, adds
// what is absent and writes the whole list back. PanelWindow::showAt calls it while the popover is
// not visible, just before show().
void keepOffTaskbarAndPager(QWindow *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t *connection = x11->connection();
    // winId() creates the native window if there is none yet, so there is a window to carry the
    // property even before the first show.
    const auto windowId = xcb_window_t(window->winId());
    const xcb_atom_t stateAtom = X11Atoms::atom(connection, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {X11Atoms::atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 X11Atoms::atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (stateAtom == XCB_ATOM_NONE || wanted[0] == XCB_ATOM_NONE || wanted[1] == XCB_ATOM_NONE)
        return;

    // Keep whatever else is set: an unmapped window's state may be written directly.
    std::vector<xcb_atom_t> states;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, windowId, stateAtom, XCB_ATOM_ATOM, 0, 64), nullptr),
        &free);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
        states.assign(values, values + xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t)));
    }
    // Adds only the absent states, so repeated calls do not pile up duplicates.
    for (const xcb_atom_t state : wanted) {
        if (std::find(states.cbegin(), states.cend(), state) == states.cend())
            states.push_back(state);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowId, stateAtom, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.data());
    // xcb buffers requests; the flush sends the change now instead of leaving it queued.
    xcb_flush(connection);
}
