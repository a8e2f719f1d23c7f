// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

#include <optional>

/**
 * Qt 6.4's Wayland plugin reads the text direction through the compositor's
 * text-input protocol from the display's first seat without checking that
 * there is one: on a compositor without a seat (a headless or kiosk one) the
 * first empty Text in the panel crashes the app. Without a seat nobody can
 * type, so there Pelorin takes Qt's client-side compose module instead,
 * which needs no seat; with a seat nothing changes.
 */

/**
 * Whether the Wayland display should be asked for a seat before Qt connects:
 * Qt may use Wayland (WAYLAND_DISPLAY is set, QT_QPA_PLATFORM names wayland or
 * nothing), the user has not chosen an input method (QT_IM_MODULE), and the
 * display is not a socket handed over in WAYLAND_SOCKET, which only Qt may use.
 */
[[nodiscard]] bool isWaylandSeatCheckNeeded(const QProcessEnvironment &environment);

/**
 * Whether the Wayland display `displayName` (empty: the one WAYLAND_DISPLAY
 * names) announces a wl_seat; nullopt when it cannot be reached.
 */
[[nodiscard]] std::optional<bool> waylandDisplayHasSeat(const QByteArray &displayName = {});

/** Sets QT_IM_MODULE to "compose" when the Wayland display has no seat; call before the QApplication. */
void chooseInputMethodForWaylandDisplay();
