// SPDX-License-Identifier: MIT
#pragma once

class QWindow;

/**
 * Asks an X11 window manager to leave `window` out of taskbars and pagers
 * (the skip-taskbar and skip-pager states), as the popup of a tray icon is
 * no task of its own. Call before each show: a window manager drops the
 * states when the window is hidden, and Qt merges them into the ones it sets
 * on showing. Does nothing outside X11.
 */
void keepOffTaskbarAndPager(QWindow *window);
