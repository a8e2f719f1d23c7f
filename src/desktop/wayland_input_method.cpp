// SPDX-License-Identifier: MIT
#include "wayland_input_method.h"

#include "app_log.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

void noteGlobal(void *data, wl_registry * /*registry*/, uint32_t /*name*/, const char *interface, uint32_t /*version*/)
{
    if (std::strcmp(interface, wl_seat_interface.name) == 0)
        *static_cast<bool *>(data) = true;
}

void ignoreRemovedGlobal(void * /*data*/, wl_registry * /*registry*/, uint32_t /*name*/) {}

constexpr wl_registry_listener seatListener{noteGlobal, ignoreRemovedGlobal};

} // namespace

bool isWaylandSeatCheckNeeded(const QProcessEnvironment &environment)
{
    if (!environment.value(u"QT_IM_MODULE"_s).isEmpty() || environment.contains(u"WAYLAND_SOCKET"_s)
        || environment.value(u"WAYLAND_DISPLAY"_s).isEmpty())
        return false;
    const QString platforms = environment.value(u"QT_QPA_PLATFORM"_s);
    if (platforms.isEmpty())
        return true;
    // "xcb;wayland" falls back to Wayland; "wayland-egl:option=1" is Wayland with arguments.
    const QStringList candidates = platforms.split(u';', Qt::SkipEmptyParts);
    return std::any_of(candidates.cbegin(), candidates.cend(),
                       [](const QString &candidate) { return candidate.trimmed().startsWith(u"wayland"_s); });
}

std::optional<bool> waylandDisplayHasSeat(const QByteArray &displayName)
{
    wl_display *display = wl_display_connect(displayName.isEmpty() ? nullptr : displayName.constData());
    if (!display)
        return std::nullopt;
    bool hasSeat = false;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &seatListener, &hasSeat);
    // One round trip delivers every global the display has at this moment.
    const bool isAnswered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!isAnswered)
        return std::nullopt;
    return hasSeat;
}

void chooseInputMethodForWaylandDisplay()
{
    if (!isWaylandSeatCheckNeeded(QProcessEnvironment::systemEnvironment()))
        return;
    if (waylandDisplayHasSeat() != false)
        return;
    qCDebug(lcApp) << "the Wayland display has no seat: using the compose input method";
    qputenv("QT_IM_MODULE", "compose");
}
