// SPDX-License-Identifier: MIT
#pragma once

#include "tray_icon_look.h"

#include <optional>

/**
 * The protocol Qt uses for a tray icon created now: StatusNotifier when the
 * session bus has a StatusNotifier watcher with a host registered (the test
 * Qt itself makes), XEmbed otherwise.
 */
[[nodiscard]] TrayProtocol currentTrayProtocol();

/** The text colour an XEmbed tray on this X display publishes for its icons; none elsewhere or when it sets none. */
[[nodiscard]] std::optional<QColor> xembedTrayForeground();
