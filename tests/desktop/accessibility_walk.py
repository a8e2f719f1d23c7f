#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The panel as a screen reader meets it, over the real AT-SPI bus.

Starts Xvfb, a private D-Bus session with the accessibility bus on it, and
`pelorin --demo` (no tray runs, so the panel opens as a window), then lists the
accessible tree, requires a name and a role for every focusable control of the
dashboard, of the settings screen and of the Channel Traffic tab, requires the
live values to be readable with their units, and walks the Tab order, which must
reach each control once (the items of a list, such as the channel bars, are one
stop: arrows move within it).

usage: accessibility_walk.py <path of the pelorin executable>
A tool or package that scripts/test installs but that is missing makes it skip
(exit 77) with the reason, and fail under CI=true, where its absence is a broken
set-up; so does an accessibility bus that cannot start. Xvfb that is installed
but does not come up fails.
"""
import os
import re
import subprocess
import sys
import tempfile

from desktop_rig import AT_SPI_LAUNCHER, SKIPPED, Rig, Skip, is_continuous_integration, require_tool, wait_for

CONTROL_ROLES = ("push button", "toggle button", "page tab", "radio button", "check box", "slider", "combo box",
                 "link", "menu item", "spin button")


def free_display():
    display = 90 + os.getpid() % 400
    while os.path.exists(f"/tmp/.X11-unix/X{display}") or os.path.exists(f"/tmp/.X{display}-lock"):
        display += 1
    return display


def start_desktop(rig):
    """Xvfb and a private session bus with the accessibility bus on it; returns the environment."""
    for tool, package in (("Xvfb", "xvfb"), ("dbus-daemon", "dbus-daemon"), ("dbus-send", "dbus-bin"),
                          ("xdotool", "xdotool")):
        require_tool(tool, package)
    if not os.access(AT_SPI_LAUNCHER, os.X_OK):
        raise Skip("at-spi-bus-launcher is not installed (package at-spi2-core, which scripts/test installs)")

    display = free_display()
    xvfb = rig.start(["Xvfb", f":{display}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"])
    wait_for(lambda: os.path.exists(f"/tmp/.X11-unix/X{display}") or xvfb.poll() is not None, 10, "Xvfb")
    assert xvfb.poll() is None, f"Xvfb is installed but did not come up on :{display}"

    bus = rig.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"], stdout=subprocess.PIPE, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        raise Skip("the private D-Bus session did not start")
    environment = dict(os.environ, DISPLAY=f":{display}", DBUS_SESSION_BUS_ADDRESS=address)
    environment.pop("AT_SPI_BUS_ADDRESS", None)
    rig.start([AT_SPI_LAUNCHER, "--launch-immediately"], env=environment)

    def accessibility_bus_answers():
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], env=environment, capture_output=True, text=True)
        return reply.returncode == 0 and "unix:" in reply.stdout

    try:
        wait_for(accessibility_bus_answers, 10, "the accessibility bus")
    except AssertionError:
        raise Skip("the AT-SPI bus did not start on the private session")
    return environment


def import_pyatspi(environment):
    # libatspi finds the buses through the environment of this process.
    os.environ.update(DISPLAY=environment["DISPLAY"], DBUS_SESSION_BUS_ADDRESS=environment["DBUS_SESSION_BUS_ADDRESS"])
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        import pyatspi
    except (ImportError, ValueError) as error:
        raise Skip(f"pyatspi cannot be imported (package python3-pyatspi, which scripts/test installs): {error}")
    return pyatspi


class Tree:
    """The showing part of an application's accessible tree, flattened in document order."""

    def __init__(self, pyatspi, root):
        self.pyatspi = pyatspi
        self.nodes = []  # (depth, accessible, role, name, description, states)
        self.list_of = {}  # index of a list item in nodes -> index of its list
        root.clearCache()  # states and children as they are now, not as first seen
        self._walk(root, 0, None)

    def _walk(self, accessible, depth, list_index):
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is None:
                continue
            states = child.getState()
            if not states.contains(self.pyatspi.STATE_SHOWING):
                continue
            role = child.getRoleName()
            if role == "list item" and list_index is not None:
                self.list_of[len(self.nodes)] = list_index
            self.nodes.append((depth, child, role, child.name or "", child.description or "", states))
            self._walk(child, depth + 1, len(self.nodes) - 1 if role == "list" else list_index)

    def controls(self):
        """What a screen reader offers to operate. (Qt marks static texts focusable too, so the role decides.)"""
        def is_control(index, node):
            role, states = node[2], node[5]
            if role in CONTROL_ROLES:
                return True
            if role == "list item" and index in self.list_of:
                return True
            return role in ("text", "entry") and states.contains(self.pyatspi.STATE_EDITABLE)
        return [node + (self.list_of.get(index),) for index, node in enumerate(self.nodes) if is_control(index, node)]

    def names(self, role=None):
        return [node[3] for node in self.nodes if role is None or node[2] == role]

    def print(self, title):
        print(f"--- {title}")
        for depth, _, role, name, description, states in self.nodes:
            marks = "F" if states.contains(self.pyatspi.STATE_FOCUSED) else " "
            extra = f"  ({description[:48]})" if description else ""
            if not states.contains(self.pyatspi.STATE_ENABLED):
                extra += "  [disabled]"
            print(f"{marks} {'  ' * depth}{role}: {name!r}{extra}")


def find_application(pyatspi, name):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == name:
            return application
    return None


def focused_index(pyatspi, controls):
    for index, (_, accessible, *_rest) in enumerate(controls):
        if accessible.getState().contains(pyatspi.STATE_FOCUSED):
            return index
    return None


def press(environment, key):
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=environment, check=True)


def check_controls(pyatspi, controls, screen):
    """Every control has a name and can take the focus."""
    problems = []
    for _, _, role, name, _, states, _ in controls:
        if not name.strip():
            problems.append(f"{screen}: a {role} without a name")
        if not states.contains(pyatspi.STATE_FOCUSABLE):
            problems.append(f"{screen}: '{name}' ({role}) cannot take the focus")
    assert not problems, "\n".join(problems)
    assert controls, f"{screen}: no control at all"


def walk_tab_order(pyatspi, environment, controls, screen, may_skip=()):
    """Tab from the focused control round to it again; each stop must come up exactly once.

    A stop is a control, or a whole list (its items are reached with the arrows). The controls named in
    `may_skip` may be passed over (a control that cannot act just now: Qt 6.4 does not publish a disabled
    state over AT-SPI, so the tree cannot tell)."""
    def stop_of(index):
        list_index = controls[index][6]
        return ("list", list_index) if list_index is not None else ("control", index)

    stops = []
    for index in range(len(controls)):
        if stop_of(index) not in stops:
            stops.append(stop_of(index))

    def focus_other_than(previous):
        index = focused_index(pyatspi, controls)
        return [index] if index is not None and stop_of(index) != previous else None

    [start] = wait_for(lambda: focus_other_than(None), 5, f"the focus on the {screen}")
    visited = [start]
    for _ in range(len(stops)):
        previous = visited[-1]
        press(environment, "Tab")
        # With one stop, Tab comes straight back to it.
        moved_from = stop_of(previous) if len(stops) > 1 else None
        [current] = wait_for(lambda: focus_other_than(moved_from), 5, f"Tab to move on from '{controls[previous][3]}'")
        visited.append(current)
        if current == start:
            break
    names = [controls[index][3] for index in visited]
    print(f"--- Tab order on the {screen}: " + " > ".join(names))
    assert stop_of(visited[-1]) == stop_of(start), f"{screen}: Tab did not come round to '{names[0]}' after every control"
    required = {stops.index(stop_of(index)) for index, control in enumerate(controls) if control[3] not in may_skip}
    reached = [stops.index(stop_of(index)) for index in visited[:-1]]
    assert len(set(reached)) == len(reached) and required <= set(reached), \
        f"{screen}: Tab reached {names[:-1]}, not each of {[c[3] for c in controls]} once"
    return names[:-1]


def run(pelorin):
    rig = Rig()
    try:
        environment = start_desktop(rig)
        pyatspi = import_pyatspi(environment)
        with tempfile.TemporaryDirectory() as config:
            application_environment = dict(environment, XDG_CONFIG_HOME=config, QT_QPA_PLATFORM="xcb",
                                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            rig.start([pelorin, "--demo"], env=application_environment)
            application = wait_for(lambda: find_application(pyatspi, "pelorin"), 30,
                                   "Pelorin on the accessibility bus")
            subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "pelorin", "windowfocus",
                            "--sync"], env=environment, check=True, timeout=20)

            # The demo link settles within a sample; its values are then on the tree.
            def dashboard_with_values():
                tree = Tree(pyatspi, application)
                return tree if any(re.fullmatch(r"Rate: \d+ Mbps", name) for name in tree.names()) else None

            dashboard = wait_for(dashboard_with_values, 20, "the dashboard's live values")
            dashboard.print("dashboard")
            controls = dashboard.controls()
            check_controls(pyatspi, controls, "dashboard")
            texts = dashboard.names()
            for pattern in (r"Rate: \d+ Mbps", r"SNR: \d+ dB", r"Signal: -\d+ dBm", r"Noise: -\d+ dBm",
                            r"Latency: (\d+ ms|Unavailable)", r"Quality: \d+%"):
                assert any(re.fullmatch(pattern, text) for text in texts), f"no value reads like {pattern}"
            copy_names = [c[3] for c in controls if c[3].startswith("Copy")]
            assert len(copy_names) == len(set(copy_names)) == 2, f"copy buttons do not say what they copy: {copy_names}"

            order = walk_tab_order(pyatspi, environment, controls, "dashboard")
            assert order[0] == "WiFi Stats", f"the panel opened with the focus on '{order[0]}', not the selected tab"

            # To the settings screen from the keyboard, and the same requirements there.
            for _ in range(order.index("Settings")):
                press(environment, "Tab")
            wait_for(lambda: focused_index(pyatspi, controls) == order.index("Settings"), 5, "the focus on Settings")
            press(environment, "space")

            def settings_screen():
                # Once the dashboard has faded out: none of its controls left.
                tree = Tree(pyatspi, application)
                names = {control[3] for control in tree.controls()}
                return tree if "Back" in names and not names & set(order) else None

            settings = wait_for(settings_screen, 10, "the settings screen alone")
            settings.print("settings")
            settings_controls = settings.controls()
            check_controls(pyatspi, settings_controls, "settings screen")
            settings_names = [control[3] for control in settings_controls]
            for expected in ("Back", "Revoque Location Access", "Polling Interval", "Refresh",
                             "Speed Test Server: Nearest server", "Clear Stored Data"):
                assert expected in settings_names, f"settings screen: no control named '{expected}' in {settings_names}"
            # Without servers listed (the demo simulates no M-Lab) the picker cannot open, and Tab passes it.
            walk_tab_order(pyatspi, environment, settings_controls, "settings screen",
                           may_skip=("Speed Test Server: Nearest server",))

            # Back to the dashboard, Left to the last tab: Channel Traffic, with its scan button, band
            # picker and the chart, whose bars are one stop and tell their numbers. The walk ends where
            # it started, on the tab.
            press(environment, "Escape")
            wait_for(lambda: "WiFi Stats" in {c[3] for c in Tree(pyatspi, application).controls()}, 10,
                     "the dashboard again")
            press(environment, "Left")

            def channel_tab():
                tree = Tree(pyatspi, application)
                names = {control[3] for control in tree.controls()}
                return tree if "Scan for nearby networks" in names and "5 GHz" in names else None

            channels = wait_for(channel_tab, 10, "the Channel Traffic tab")
            channels.print("channel traffic")
            channel_controls = channels.controls()
            check_controls(pyatspi, channel_controls, "channel traffic tab")
            bars = [c[3] for c in channel_controls if c[2] == "list item"]
            assert len(bars) == 11, f"the 2.4 GHz chart offers {len(bars)} bars, not 11"
            assert all(re.fullmatch(r"Channel \d+: .+", name) for name in bars), f"bars that do not say what they hold: {bars}"
            walk_tab_order(pyatspi, environment, channel_controls, "channel traffic tab")

            # Left once more, from the Channel Traffic tab: Internet Speed, its sub-tabs and run button.
            press(environment, "Left")

            def internet_speed():
                tree = Tree(pyatspi, application)
                names = {control[3] for control in tree.controls()}
                return tree if {"Test Now", "History", "Run Test"} <= names and "Copy local address" not in names else None

            speed = wait_for(internet_speed, 10, "the Internet Speed tab alone")
            speed.print("internet speed")
            speed_controls = speed.controls()
            check_controls(pyatspi, speed_controls, "internet speed")
            speed_order = walk_tab_order(pyatspi, environment, speed_controls, "internet speed")
            reading = [name for name in speed_order if name in ("Internet Speed", "Test Now", "History", "Run Test")]
            assert reading == ["Internet Speed", "Test Now", "History", "Run Test"], \
                f"Internet Speed reads {reading}, not the tab, its sub-tabs and the run button in order"

            # Run the demo test from the keyboard: the live figures are read with their unit.
            for _ in range(speed_order.index("Run Test")):
                press(environment, "Tab")
            def focused_name():
                index = focused_index(pyatspi, speed_controls)
                return speed_controls[index][3] if index is not None else None

            wait_for(lambda: focused_name() == "Run Test", 5, "the focus on Run Test")
            press(environment, "space")
            wait_for(lambda: any(re.fullmatch(r"Download: [\d.,]+ Mbps", name)
                                 for name in Tree(pyatspi, application).names()), 15, "a live download figure")
        print("PASS")
        return 0
    except Skip as reason:
        if is_continuous_integration():
            print(f"FAIL: {reason}")
            return 1
        print(f"SKIP: {reason}")
        return SKIPPED
    finally:
        rig.stop()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print("usage: accessibility_walk.py <path of the pelorin executable>", file=sys.stderr)
        sys.exit(2)
    sys.exit(run(sys.argv[1]))
