#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Pelorin on XFCE's panel, as a user of that desktop meets it.

Starts Xvfb, a private session bus with the accessibility bus, openbox and xfce4-panel with a
status tray at the top of the screen (dark), and the installed app (`cmake --install` into a
temporary prefix) with `--demo`. Then: the icon arrives in the tray over StatusNotifierItem
and stands out from the panel; a click opens the 440-wide panel right under the bar, drawn,
showing the demo network's name, off the taskbar and pager, titled "Pelorin", with the keyboard
focus; Escape closes it; a second start opens the running one's panel; the tray menu's first
entry opens it from the keyboard; with the bar moved to the bottom, the panel opens right above
it and a second click closes it. Prints the time from a click to the panel's first
frame over 20 clicks and the app's resident memory.

usage: desktop_xfce.py <build directory>
"""
import os
import subprocess
import sys
import time

from desktop_rig import (Rig, Skip, accessible_names, icon_stands_out, install_app, is_drawn_panel, main, median, output_folder,
                         pixels_standing_out, read_xwd, require_tool, resident_kilobytes, run_tool, start_accessibility_bus,
                         start_session_bus, start_xvfb, temporary_folder, wait_for)

PANEL_WIDTH = 440
BAR_SIZE = 28
CLICKS = 20

PANEL_CONFIG = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="dark-mode" type="bool" value="true"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="{size}"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray"/>
  </property>
</channel>
"""
# The bar's position: snapped to the top or the bottom edge, across the screen.
TOP, BOTTOM = "p=6;x=0;y=0", "p=10;x=0;y=0"


def window_geometry(environment, window):
    values = dict(line.split("=", 1) for line in run_tool(["xdotool", "getwindowgeometry", "--shell", window],
                                                            environment).split() if "=" in line)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def visible_window(environment, *search):
    """The one visible window that `xdotool search` finds, or None."""
    found = run_tool(["xdotool", "search", "--onlyvisible", *search], environment, check=False).split()
    return found[0] if len(found) == 1 else None


def status_notifier(environment, prop):
    reply = run_tool(["dbus-send", "--session", "--print-reply", "--dest=org.kde.StatusNotifierWatcher",
                      "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties.Get",
                      "string:org.kde.StatusNotifierWatcher", f"string:{prop}"], environment, check=False)
    return reply


def item_owners(environment):
    """The process ids of the items the StatusNotifier watcher lists ("<bus name>/<object path>" each)."""
    owners = []
    for line in status_notifier(environment, "RegisteredStatusNotifierItems").splitlines():
        if line.strip().startswith('string "'):
            name = line.split('"')[1].split("/")[0]
            reply = run_tool(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus.GetConnectionUnixProcessID", f"string:{name}"], environment, check=False)
            owners += [int(word) for word in reply.split() if word.isdigit()][-1:]
    return owners


def click(environment, x, y):
    run_tool(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], environment)


def press(environment, key):
    run_tool(["xdotool", "key", "--clearmodifiers", key], environment)


def run():
    if len(sys.argv) != 2:
        print("usage: desktop_xfce.py <build directory>", file=sys.stderr)
        sys.exit(2)
    build = os.path.abspath(sys.argv[1])
    for tool, package in (("openbox", "openbox"), ("xfce4-panel", "xfce4-panel"), ("xfconf-query", "xfconf"),
                          ("xdotool", "xdotool"), ("xprop", "x11-utils"), ("dbus-send", "dbus-bin")):
        require_tool(tool, package)
    shots = output_folder()
    folder = temporary_folder("xfce")
    rig = Rig()
    try:
        display, screen = start_xvfb(rig, folder)
        environment = {name: value for name, value in os.environ.items()
                       if name not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER")}
        environment.update(DISPLAY=display, XDG_CONFIG_HOME=f"{folder}/config", XDG_CACHE_HOME=f"{folder}/cache",
                           XDG_DATA_HOME=f"{folder}/data", XDG_RUNTIME_DIR=f"{folder}/runtime",
                           XDG_CURRENT_DESKTOP="XFCE",
                           # As where a package installs it: the app's icons are on the desktop's data path.
                           XDG_DATA_DIRS=f"{folder}/prefix/share:/usr/local/share:/usr/share")
        os.makedirs(f"{folder}/runtime", mode=0o700)
        channel = f"{folder}/config/xfce4/xfconf/xfce-perchannel-xml"
        os.makedirs(channel)
        with open(f"{channel}/xfce4-panel.xml", "w") as file:
            file.write(PANEL_CONFIG.format(size=BAR_SIZE))
        environment["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(rig, folder, environment)
        start_accessibility_bus(rig, environment)
        def window_manager_up():
            return "window id" in run_tool(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], environment, check=False)

        # Now and then openbox ends at once here without a word (its exit status says how); the window
        # manager is the desktop's, not ours, so it gets a second start before the test gives up.
        for attempt in (1, 2):
            openbox = rig.start(["openbox", "--sm-disable"], env=environment, stderr=open(f"{folder}/openbox.log", "w"))
            try:
                wait_for(lambda: window_manager_up() or openbox.poll() is not None, 20, "openbox")
            except AssertionError:
                pass
            if window_manager_up():
                break
            print(f"openbox did not come up (attempt {attempt}, exit status {openbox.poll()}): "
                  f"{open(f'{folder}/openbox.log').read()[-2000:]}")
        else:
            raise AssertionError("openbox did not come up twice")
        rig.start(["xfce4-panel", "--disable-wm-check"], env=environment)
        wait_for(lambda: "true" in status_notifier(environment, "IsStatusNotifierHostRegistered"), 30,
                 "xfce4-panel's tray as a StatusNotifier host")

        def bar_window():
            for window in run_tool(["xdotool", "search", "--onlyvisible", "--class", "xfce4-panel"], environment,
                                   check=False).split():
                if window_geometry(environment, window)[2] > 600:
                    return window
            return None

        bar_window = wait_for(bar_window, 20, "the panel bar")
        bar = wait_for(lambda: (lambda g: g if g[1] == 0 else None)(window_geometry(environment, bar_window)),
                       20, "the bar at the top")
        time.sleep(1)  # the bar draws itself once mapped
        bar_before = read_xwd(screen, bar)

        pelorin = install_app(build, f"{folder}/prefix")
        application_environment = dict(environment, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                                       QT_LOGGING_RULES="pelorin.ui.debug=true", QT_FORCE_STDERR_LOGGING="1")
        log = open(f"{folder}/pelorin.log", "w")

        def app_log_tail(lines=20):
            with open(f"{folder}/pelorin.log", errors="replace") as file:
                return "".join(file.readlines()[-lines:])
        app = rig.start([pelorin, "--demo"], env=application_environment, stderr=log)

        # The icon arrives over StatusNotifierItem: the watcher lists it, and the bar shows it.
        wait_for(lambda: app.pid in item_owners(environment), 30, "Pelorin's item at the StatusNotifier watcher")
        icon = wait_for(lambda: read_xwd(screen, bar).changed_box(bar_before), 20, "the icon in the bar")
        time.sleep(1.5)  # the tray lays out and draws the new icon
        icon = read_xwd(screen, bar).changed_box(bar_before) or icon
        bar_now = read_xwd(screen, bar)
        background = bar_now.crop(*icon).most_common_colour()
        glyph = bar_now.crop(*icon).glyph_box() or (0, 0, icon[2], icon[3])
        icon = (icon[0] + glyph[0], icon[1] + glyph[1], glyph[2], glyph[3])
        icon_image = bar_now.crop(*icon)
        bar_now.crop(max(0, icon[0] - 120), 0, 160, bar[3]).scaled(4).save_png(f"{shots}/xfce-tray-icon.png")
        standing_out = pixels_standing_out(icon_image, background)
        assert icon_stands_out(standing_out, icon), \
            f"only {standing_out} pixels of the {icon[2]}x{icon[3]} icon stand out from the bar's {background} by 3:1"
        icon_x, icon_y = bar[0] + icon[0] + icon[2] // 2, bar[1] + icon[1] + icon[3] // 2
        print(f"icon: {icon[2]}x{icon[3]} at ({icon_x}, {icon_y}), {standing_out} pixels stand out from {background}")

        def open_from_the_icon(x, y):
            click(environment, x, y)
            window = wait_for(lambda: visible_window(environment, "--name", "^Pelorin$"), 15, "the panel window")
            return window, window_geometry(environment, window)

        # A click opens the panel under the bar.
        window, panel = open_from_the_icon(icon_x, icon_y)
        assert panel[2] == PANEL_WIDTH, f"the panel is {panel[2]} wide"
        assert bar[1] + bar[3] <= panel[1] < bar[1] + bar[3] + 40, f"the panel at {panel} is not right under the bar {bar}"
        assert panel[0] >= 0 and panel[0] + panel[2] <= 1280 and panel[1] + panel[3] <= 800, f"the panel at {panel} leaves the screen"
        state = run_tool(["xprop", "-id", window, "_NET_WM_STATE", "_NET_WM_NAME"], environment)
        assert "_NET_WM_STATE_SKIP_TASKBAR" in state and "_NET_WM_STATE_SKIP_PAGER" in state, state
        assert '_NET_WM_NAME(UTF8_STRING) = "Pelorin"' in state, state
        wait_for(lambda: run_tool(["xdotool", "getwindowfocus", "-f"], environment, check=False).strip() == window, 10,
                 "the keyboard focus in the panel")
        wait_for(lambda: is_drawn_panel(read_xwd(screen, panel)), 15, "the panel drawn")
        wait_for(lambda: "Demo Network" in accessible_names(environment), 30, "the demo network's name in the panel")
        time.sleep(0.5)
        read_xwd(screen).save_png(f"{shots}/xfce-panel.png")

        press(environment, "Escape")
        wait_for(lambda: visible_window(environment, "--name", "^Pelorin$") is None, 10, "the panel closed by Escape")

        # From a click to the first frame: four rows across the panel's place change from what they showed
        # closed (a few rows, so that looking costs well under a millisecond).
        rows = [(panel[0], panel[1] + panel[3] * share // 5, panel[2], 1) for share in range(1, 5)]
        closed = [read_xwd(screen, row) for row in rows]
        timings = []
        missed = []

        def first_frame():
            return sum(changed_share(read_xwd(screen, row), before) for row, before in zip(rows, closed)) > 1.2

        # (Where the pointer already is: a synchronous move there would never end.)
        run_tool(["xdotool", "mousemove", str(icon_x), str(icon_y)], environment)
        for _ in range(CLICKS):
            # Clicks 0.3 s after the panel closed sometimes opened nothing here: within a double-click's time of
            # the last click for the tray's button, or within the 300 ms after the panel hid in which a click on
            # the icon counts as the one that closed it. A person's next click comes later than both.
            time.sleep(0.6)
            started = time.monotonic()
            subprocess.run(["xdotool", "click", "1"], env=environment, check=True)
            try:
                wait_for(first_frame, 3, "the panel's first frame", interval=0.001)
            except AssertionError:
                # Said in the figures with the app's own account of the click; the opening paths above are
                # held to every click.
                missed.append(app_log_tail(5))
                subprocess.run(["xdotool", "click", "1"], env=environment, check=True)
                wait_for(first_frame, 10, "the panel's first frame after a second click", interval=0.001)
            else:
                timings.append((time.monotonic() - started) * 1000)
            try:
                wait_for(lambda: visible_window(environment, "--name", "^Pelorin$"), 10, "the panel mapped")
            except AssertionError:
                # Drawn, then gone before it was seen: said the same way, and the panel opened once more.
                missed.append(app_log_tail(5))
                subprocess.run(["xdotool", "click", "1"], env=environment, check=True)
                wait_for(lambda: visible_window(environment, "--name", "^Pelorin$"), 10, "the panel mapped after a second click")
            press(environment, "Escape")
            wait_for(lambda: visible_window(environment, "--name", "^Pelorin$") is None, 10, "the panel closed")
        memory = resident_kilobytes(app.pid)
        print(f"click to first frame over {len(timings)} clicks: median {median(timings):.0f} ms, slowest {max(timings):.0f} ms;"
              f" resident memory {memory / 1024:.0f} MiB; load average {os.getloadavg()[0]:.2f}")
        if missed:
            print(f"{len(missed)} timed click(s) left no panel open and were clicked again; the app said:\n" + "\n--\n".join(missed))

        # A second start opens the running one's panel and ends.
        # Now and then here the panel a second start shows is gone again before it is seen (the app's log says
        # whether the focus left it at once): that start is said, with the app's account, and one more is made.
        for attempt in (1, 2):
            second = subprocess.run([pelorin, "--demo"], env=application_environment, capture_output=True, timeout=30)
            assert second.returncode == 0, f"the second start ended with {second.returncode}: {second.stderr.decode()[-2000:]}"
            try:
                wait_for(lambda: visible_window(environment, "--name", "^Pelorin$"), 15, "the panel")
                break
            except AssertionError:
                account = (f"the panel opened by a second start did not stay (it said: {second.stderr.decode()[-1000:]!r});"
                           f" the running app said:\n{app_log_tail()}")
                if attempt == 2:
                    raise AssertionError(account)
                print(account)
        assert app.poll() is None, "the running app ended"
        press(environment, "Escape")
        wait_for(lambda: visible_window(environment, "--name", "^Pelorin$") is None, 10, "the panel closed")

        # The tray menu (a right click) offers "Open Pelorin": chosen from the keyboard, it opens the panel focused.
        subprocess.run(["xdotool", "click", "3"], env=environment, check=True)
        time.sleep(1)
        press(environment, "Down")
        press(environment, "Return")
        window = wait_for(lambda: visible_window(environment, "--name", "^Pelorin$"), 15, "the panel opened from the menu")
        wait_for(lambda: run_tool(["xdotool", "getwindowfocus", "-f"], environment, check=False).strip() == window, 10,
                 "the keyboard focus in the panel opened from the menu")
        press(environment, "Escape")
        wait_for(lambda: visible_window(environment, "--name", "^Pelorin$") is None, 10, "the panel closed")

        # The bar at the bottom: the panel opens right above it.
        run_tool(["xfconf-query", "-c", "xfce4-panel", "-p", "/panels/panel-1/position", "-s", BOTTOM], environment)
        bottom_bar = wait_for(lambda: (lambda g: g if g[1] > 600 else None)(window_geometry(environment, bar_window)), 20,
                              "the bar at the bottom")
        time.sleep(1)
        window, panel = open_from_the_icon(icon_x, bottom_bar[1] + bottom_bar[3] // 2)
        assert panel[2] == PANEL_WIDTH, f"the panel is {panel[2]} wide"
        assert bottom_bar[1] - 40 < panel[1] + panel[3] <= bottom_bar[1], \
            f"the panel at {panel} is not right above the bar {bottom_bar}"
        wait_for(lambda: is_drawn_panel(read_xwd(screen, panel)), 15, "the panel drawn")
        time.sleep(0.5)
        read_xwd(screen).save_png(f"{shots}/xfce-panel-bottom.png")
        # A second click on the icon closes it.
        click(environment, icon_x, bottom_bar[1] + bottom_bar[3] // 2)
        wait_for(lambda: visible_window(environment, "--name", "^Pelorin$") is None, 10, "the panel closed by a second click")
        assert app.poll() is None, "the app ended"
    finally:
        rig.stop()
        if os.environ.get("PELORIN_KEEP_RIG"):
            print(f"rig folder kept: {folder}")
        else:
            subprocess.run(["rm", "-rf", folder])


def changed_share(image, before, threshold=24):
    """The share of pixels (every fourth one) that differ from `before`."""
    changed = total = 0
    for y in range(image.height):
        for x in range(0, image.width, 4):
            a, b = image.pixel(x, y), before.pixel(x, y)
            total += 1
            changed += max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) > threshold
    return changed / total if total else 0


if __name__ == "__main__":
    sys.exit(main(run))
