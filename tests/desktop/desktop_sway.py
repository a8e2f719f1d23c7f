#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Pelorin on sway with waybar's tray, as a user of that Wayland desktop meets it.

sway refuses to run as root, so sway, waybar, the session bus and the app run as an
unprivileged user of the test's own (created when missing), in a temporary home and runtime
folder of that user. sway runs on its headless backend with the software renderer; waybar,
started once sway is up, hosts StatusNotifierItems in its tray. The app is installed
(`cmake --install`) into a temporary prefix on the session's data path and runs as a native
Wayland client with `--demo`. Without a tray its panel opens as a window, which sway floats. Then,
with waybar: its icon shows in waybar and stands out from the bar; a
click (sway's seat cursor) opens the 440-wide panel, which sway floats rather than tiles,
focused, titled "Pelorin", drawn and showing the demo network's name; Escape (a virtual
keyboard) closes it; a second start opens the running one's panel. Prints the time from a
click to the panel's first frame over 20 clicks and the app's resident memory.

usage: desktop_sway.py <build directory>
"""
import glob
import json
import os
import pwd
import queue
import socket
import struct
import subprocess
import sys
import threading
import time

from desktop_rig import (AT_SPI_LAUNCHER, Rig, Skip, accessible_names, end_with_the_test, icon_stands_out, install_app,
                         is_drawn_panel, main, median, output_folder, pixels_standing_out, read_ppm, require_tool, resident_kilobytes,
                         temporary_folder, wait_for)

USER = "pelorin-desktop-test"
APP_ID = "org.pelorin.Pelorin"
PANEL_WIDTH = 440
BAR_HEIGHT = 28
CLICKS = 20

SWAY_CONFIG = """# A bare session: one output, no bar of sway's own (waybar runs as a client), no X server.
output * resolution 1280x800 bg #3b4252 solid_color
xwayland disable
default_border pixel 1
"""
WAYBAR_CONFIG = {"layer": "top", "position": "top", "height": BAR_HEIGHT, "modules-left": [], "modules-center": [],
                 "modules-right": ["tray"], "tray": {"icon-size": 20, "spacing": 8}}


def the_user():
    """The unprivileged user the session runs as, created (without a home) when missing."""
    try:
        return pwd.getpwnam(USER)
    except KeyError:
        subprocess.run(["useradd", "--system", "--user-group", "--no-create-home", "--shell", "/usr/sbin/nologin", USER],
                       check=True, capture_output=True)
        return pwd.getpwnam(USER)


def as_user(user):
    """For Popen: the program runs as `user`, and ends with the test (the setting survives no change of user)."""
    def switch():
        os.setgroups([])
        os.setgid(user.pw_gid)
        os.setuid(user.pw_uid)
        end_with_the_test()
    return switch


def give_to(user, *paths):
    for path in paths:
        for root, folders, files in os.walk(path):
            for name in [root] + [os.path.join(root, entry) for entry in folders + files]:
                os.lchown(name, user.pw_uid, user.pw_gid)


class Session:
    """Tools run as the session's user, in its environment."""

    def __init__(self, user, environment):
        self.user, self.environment = user, environment

    def run(self, arguments, check=True, timeout=20, binary=False):
        result = subprocess.run(arguments, env=self.environment, capture_output=True, timeout=timeout,
                                preexec_fn=as_user(self.user), text=not binary)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(arguments)} failed ({result.returncode}): {result.stderr}")
        return result.stdout

    def tree(self):
        return json.loads(self.run(["swaymsg", "-t", "get_tree", "-r"]))

    def screenshot(self):
        return read_ppm(self.run(["grim", "-t", "ppm", "-"], binary=True))

    def click(self, x, y):
        self.run(["swaymsg", f"seat seat0 cursor set {x} {y}"])
        self.run(["swaymsg", "seat seat0 cursor press button1"])
        self.run(["swaymsg", "seat seat0 cursor release button1"])

    def press_escape(self, what):
        """Escape on the focused window, and the panel gone while the key's keyboard is still there. Each wtype
        brings a virtual keyboard of its own that goes when it ends; the window losing that keyboard counts as
        losing the focus, which also hides the panel, so the panel must be gone before wtype ends. wtype
        waits a moment before the key, for the client to take the new keyboard's keymap; a key that still
        comes too early is lost, which no real keyboard does, so it is sent again (three times at most)."""
        for _ in range(3):
            typing = subprocess.Popen(["wtype", "-s", "300", "-k", "Escape", "-s", "2500"], env=self.environment,
                                      preexec_fn=as_user(self.user), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                wait_for(lambda: self.panel_node() is None, 2, what)
                assert typing.poll() is None, f"{what}: the panel went only when the keyboard went"
                return
            except AssertionError as failure:
                if "keyboard went" in str(failure):
                    raise
                continue
            finally:
                # Its keyboard has done its part: no need to wait out the pause after the key.
                typing.terminate()
                typing.wait()
        raise AssertionError(f"timed out waiting for {what}")

    def panel_node(self):
        """The panel's node in sway's tree with whether it floats, or None while it is not shown."""
        def walk(node, floating):
            if node.get("app_id") == APP_ID and node.get("visible", True):
                return node, floating
            for child in node.get("nodes", []):
                found = walk(child, False)
                if found:
                    return found
            for child in node.get("floating_nodes", []):
                found = walk(child, True)
                if found:
                    return found
            return None
        return walk(self.tree(), False)


class VirtualPointer:
    """A pointer for sway's seat, made over the Wayland wire protocol with wlroots' virtual-pointer interface:
    a headless sway has no input device, so its seat offers clients no pointer, and a click would reach no
    one. Held for the whole session; clicks are then sway's own `seat cursor` commands."""

    def __init__(self, socket_path):
        self.connection = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.connection.connect(socket_path)
        self.buffer = b""
        self.send(1, 1, struct.pack("<I", 2))  # wl_display.get_registry -> wl_registry 2
        globals_ = self.roundtrip(3)
        seat = globals_.get("wl_seat")
        manager = globals_.get("zwlr_virtual_pointer_manager_v1")
        if not seat or not manager:
            raise AssertionError(f"sway offers no {'wl_seat' if not seat else 'virtual pointer'}")
        self.bind(seat, "wl_seat", 1, 4)
        self.bind(manager, "zwlr_virtual_pointer_manager_v1", 1, 5)
        self.send(5, 0, struct.pack("<II", 4, 6))  # create_virtual_pointer(seat, new id 6)
        self.roundtrip(7)

    @staticmethod
    def string(text):
        data = text.encode() + b"\0"
        return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)

    def send(self, object_id, opcode, arguments):
        self.connection.sendall(struct.pack("<II", object_id, ((8 + len(arguments)) << 16) | opcode) + arguments)

    def bind(self, name, interface, version, new_id):
        # wl_registry.bind(name, new_id of an interface named on the wire)
        self.send(2, 0, struct.pack("<I", name) + self.string(interface) + struct.pack("<II", version, new_id))

    def roundtrip(self, callback_id):
        """Sends wl_display.sync and reads events until its callback is done; returns the globals seen."""
        self.send(1, 0, struct.pack("<I", callback_id))
        globals_ = {}
        while True:
            while len(self.buffer) < 8 or len(self.buffer) < (struct.unpack("<II", self.buffer[:8])[1] >> 16):
                chunk = self.connection.recv(65536)
                if not chunk:
                    raise AssertionError("sway closed the connection of the virtual pointer")
                self.buffer += chunk
            object_id, word = struct.unpack("<II", self.buffer[:8])
            size, opcode = word >> 16, word & 0xffff
            body, self.buffer = self.buffer[8:size], self.buffer[size:]
            if object_id == 1 and opcode == 0:
                raise AssertionError(f"sway refused a request of the virtual pointer: {body[12:-1]!r}")
            if object_id == 2 and opcode == 0:  # wl_registry.global(name, interface, version)
                name, length = struct.unpack("<II", body[:8])
                globals_[body[8:8 + length - 1].decode()] = name
            if object_id == callback_id:
                return globals_

    def close(self):
        self.connection.close()


def watch_windows(session):
    """A queue of (time, change, app_id) for sway's window events, read on a thread of its own."""
    events = queue.Queue()
    process = subprocess.Popen(["swaymsg", "-t", "subscribe", "-m", '["window"]'], env=session.environment,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               preexec_fn=as_user(session.user))

    def read():
        for line in process.stdout:
            try:
                event = json.loads(line)
            except ValueError:
                continue
            events.put((time.monotonic(), event.get("change"), (event.get("container") or {}).get("app_id")))

    threading.Thread(target=read, daemon=True).start()
    return process, events


def run():
    if len(sys.argv) != 2:
        print("usage: desktop_sway.py <build directory>", file=sys.stderr)
        sys.exit(2)
    build = os.path.abspath(sys.argv[1])
    for tool, package in (("sway", "sway"), ("swaymsg", "sway"), ("waybar", "waybar"), ("grim", "grim"),
                          ("wtype", "wtype"), ("dbus-send", "dbus-bin"), ("useradd", "passwd")):
        require_tool(tool, package)
    if os.getuid() != 0:
        raise Skip("sway refuses to run as root and the test runs it as a user of its own: it needs to be root to do so")
    user = the_user()
    shots = output_folder()
    folder = temporary_folder("sway")
    os.chmod(folder, 0o755)
    rig = Rig()
    watcher = pointer = None
    try:
        pelorin = install_app(build, f"{folder}/prefix")
        for sub in ("home", "config/sway", "config/waybar", "runtime", "bus"):
            os.makedirs(f"{folder}/{sub}")
        os.chmod(f"{folder}/runtime", 0o700)
        with open(f"{folder}/config/sway/config", "w") as file:
            file.write(SWAY_CONFIG)
        with open(f"{folder}/config/waybar/config", "w") as file:
            json.dump(WAYBAR_CONFIG, file)
        give_to(user, f"{folder}/home", f"{folder}/config", f"{folder}/runtime", f"{folder}/bus")
        environment = {name: os.environ[name] for name in ("PATH", "LANG", "CI") if name in os.environ}
        environment.update(HOME=f"{folder}/home", USER=USER, XDG_RUNTIME_DIR=f"{folder}/runtime",
                           XDG_CONFIG_HOME=f"{folder}/config", XDG_DATA_HOME=f"{folder}/home/.local/share",
                           XDG_CACHE_HOME=f"{folder}/home/.cache",
                           XDG_DATA_DIRS=f"{folder}/prefix/share:/usr/local/share:/usr/share",
                           WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman",
                           XDG_CURRENT_DESKTOP="sway")
        session = Session(user, environment)

        # The bus first, as the user (the session's services start from it), then sway.
        rig.start(["dbus-daemon", "--session", "--nofork", f"--address=unix:path={folder}/bus/bus"], env=environment,
                  preexec_fn=as_user(user))
        wait_for(lambda: os.path.exists(f"{folder}/bus/bus"), 10, "the session bus")
        environment["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={folder}/bus/bus"
        sway_log = open(f"{folder}/sway.log", "w")
        sway = rig.start(["sway", "--config", f"{folder}/config/sway/config"], env=environment, preexec_fn=as_user(user),
                         stderr=sway_log)
        ipc = wait_for(lambda: glob.glob(f"{folder}/runtime/sway-ipc.*.sock") or sway.poll() is not None, 30,
                       "sway's socket")
        assert sway.poll() is None, f"sway ended: {open(f'{folder}/sway.log').read()[-2000:]}"
        display = wait_for(lambda: [os.path.basename(path) for path in glob.glob(f"{folder}/runtime/wayland-*")
                                    if not path.endswith(".lock")], 10, "sway's Wayland display")
        environment.update(SWAYSOCK=ipc[0], WAYLAND_DISPLAY=display[0])
        wait_for(lambda: session.run(["swaymsg", "-t", "get_outputs"], check=False).strip().startswith("["), 20,
                 "sway answering")

        pointer = VirtualPointer(f"{folder}/runtime/{display[0]}")
        wait_for(lambda: "pointer" in session.run(["swaymsg", "-t", "get_seats"]), 10, "a pointer on sway's seat")

        application_environment = dict(environment, QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # With no tray yet, the panel opens at once as a window of its own: sway floats it as well.
        alone = rig.start([pelorin, "--demo"], env=application_environment, preexec_fn=as_user(user),
                          stderr=open(f"{folder}/pelorin-without-tray.log", "w"))
        node, floating = wait_for(session.panel_node, 30, "the panel as a window without a tray")
        # (The window's own rectangle: sway frames a window that is not frameless with a title and borders.)
        assert floating, f"without a tray, sway tiles the panel: {node['rect']}"
        assert node["window_rect"]["width"] == PANEL_WIDTH, f"without a tray the panel is {node['window_rect']}"
        alone.terminate()
        assert alone.wait(10) == 0, "the app without a tray did not end cleanly"
        wait_for(lambda: session.panel_node() is None, 10, "the window gone")

        # At-spi for the panel's texts, then waybar, which registers the StatusNotifier watcher.
        start_accessibility_bus_as(rig, session)
        waybar = rig.start(["waybar"], env=environment, preexec_fn=as_user(user), stderr=open(f"{folder}/waybar.log", "w"))

        def watcher_ready():
            reply = session.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.StatusNotifierWatcher",
                                 "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties.Get",
                                 "string:org.kde.StatusNotifierWatcher", "string:IsStatusNotifierHostRegistered"],
                                check=False)
            return "true" in reply

        wait_for(watcher_ready, 30, "waybar's tray as a StatusNotifier host")
        time.sleep(1)
        before = session.screenshot()
        width = before.width
        bar_before = before.crop(0, 0, width, BAR_HEIGHT)

        app = rig.start([pelorin, "--demo"], env=application_environment, preexec_fn=as_user(user),
                        stderr=open(f"{folder}/pelorin.log", "w"))
        icon = wait_for(lambda: session.screenshot().crop(0, 0, width, BAR_HEIGHT).changed_box(bar_before), 30,
                        "the icon in waybar")
        time.sleep(1)
        bar_now = session.screenshot().crop(0, 0, width, BAR_HEIGHT)
        icon = bar_now.changed_box(bar_before) or icon
        # The tray's own background where the icon sits (waybar's tray module may have a colour of its own).
        background = bar_now.crop(*icon).most_common_colour()
        glyph = bar_now.crop(*icon).glyph_box() or (0, 0, icon[2], icon[3])
        icon = (icon[0] + glyph[0], icon[1] + glyph[1], glyph[2], glyph[3])
        standing_out = pixels_standing_out(bar_now.crop(*icon), background)
        bar_now.crop(max(0, icon[0] - 120), 0, 160, BAR_HEIGHT).scaled(4).save_png(f"{shots}/sway-tray-icon.png")
        assert icon_stands_out(standing_out, icon), \
            f"only {standing_out} pixels of the {icon[2]}x{icon[3]} icon stand out from the bar's {background} by 3:1"
        icon_x, icon_y = icon[0] + icon[2] // 2, icon[1] + icon[3] // 2
        print(f"icon: {icon[2]}x{icon[3]} at ({icon_x}, {icon_y}), {standing_out} pixels stand out from {background}")

        # A click opens the panel: floating, 440 wide, focused, named Pelorin, drawn.
        assert waybar.poll() is None, f"waybar ended: {open(f'{folder}/waybar.log').read()[-2000:]}"
        session.click(icon_x, icon_y)
        time.sleep(1)
        assert waybar.poll() is None, f"waybar ended on the click: {open(f'{folder}/waybar.log').read()[-2000:]}"
        node, floating = wait_for(session.panel_node, 15, "the panel in sway's tree")
        rect = node["rect"]
        assert floating, f"sway tiles the panel: {rect}"
        assert rect["width"] == PANEL_WIDTH, f"the panel is {rect['width']} wide"
        assert node.get("name") == "Pelorin", f"the panel is named {node.get('name')!r}"
        wait_for(lambda: (session.panel_node() or ({},))[0].get("focused"), 10, "the keyboard focus in the panel")
        box = (rect["x"], rect["y"], rect["width"], rect["height"])
        wait_for(lambda: is_drawn_panel(session.screenshot().crop(*box)), 15, "the panel drawn")
        wait_for(lambda: "Demo Network" in accessible_names(environment, runner=as_user(user)), 30,
                 "the demo network's name in the panel")
        time.sleep(0.5)
        shot = session.screenshot()
        shot.save_png(f"{shots}/sway-panel.png")
        assert not blank_rows_at_the_bottom(shot.crop(*box)), f"an empty strip under the panel: {rect}"
        print(f"the panel: {rect['width']}x{rect['height']} at ({rect['x']}, {rect['y']}), floating")

        session.press_escape("the panel closed by Escape")

        # From a click to the panel's first frame: sway maps a window when it commits its first buffer.
        watcher, events = watch_windows(session)
        time.sleep(0.5)
        timings = []
        for _ in range(CLICKS):
            time.sleep(0.3)
            while not events.empty():
                events.get_nowait()
            session.run(["swaymsg", f"seat seat0 cursor set {icon_x} {icon_y}"])
            started = time.monotonic()
            session.run(["swaymsg", "seat seat0 cursor press button1"])
            while True:
                moment, change, app_id = events.get(timeout=10)
                if change == "new" and app_id == APP_ID:
                    break
            timings.append((moment - started) * 1000)
            session.run(["swaymsg", "seat seat0 cursor release button1"])
            wait_for(lambda: (session.panel_node() or ({},))[0].get("focused"), 10, "the panel focused")
            session.press_escape("the panel closed by Escape after a timed click")
        memory = resident_kilobytes(app.pid)
        print(f"click to first frame over {CLICKS} clicks: median {median(timings):.0f} ms, slowest {max(timings):.0f} ms;"
              f" resident memory {memory / 1024:.0f} MiB; load average {os.getloadavg()[0]:.2f}")

        # Opened again after the demo's values have settled: the window is as tall as the panel, whatever
        # size sway remembers for it.
        session.click(icon_x, icon_y)
        node, _ = wait_for(session.panel_node, 15, "the panel opened again")
        again = (node["rect"]["x"], node["rect"]["y"], node["rect"]["width"], node["rect"]["height"])
        wait_for(lambda: is_drawn_panel(session.screenshot().crop(*again)), 15, "the panel drawn again")
        time.sleep(1)
        assert not blank_rows_at_the_bottom(session.screenshot().crop(*again)), f"an empty strip under the panel: {again}"
        wait_for(lambda: (session.panel_node() or ({},))[0].get("focused"), 10, "the panel opened again focused")
        session.press_escape("the panel opened again closed by Escape")

        # A second start opens the running one's panel and ends.
        second = subprocess.run([pelorin, "--demo"], env=application_environment, capture_output=True, timeout=30,
                                preexec_fn=as_user(user))
        assert second.returncode == 0, f"the second start ended with {second.returncode}: {second.stderr.decode()[-2000:]}"
        wait_for(session.panel_node, 15, "the panel opened by the second start")
        assert app.poll() is None, "the running app ended"
        wait_for(lambda: (session.panel_node() or ({},))[0].get("focused"), 10, "the panel of the second start focused")
        session.press_escape("the panel of the second start closed by Escape")
    finally:
        if pointer:
            pointer.close()
        if watcher:
            watcher.terminate()
            watcher.wait()
        rig.stop()
        if os.environ.get("PELORIN_KEEP_RIG"):
            print(f"rig folder kept: {folder}")
        else:
            subprocess.run(["rm", "-rf", folder])


def blank_rows_at_the_bottom(image, rows=4):
    """Whether the image ends in rows of plain white: a window taller than the panel it holds."""
    line = image.width * 3
    bottom = image.rgb[len(image.rgb) - rows * line:]
    return len(bottom) == rows * line and bottom == b"\xff" * len(bottom)


def start_accessibility_bus_as(rig, session):
    """The AT-SPI bus on the session's bus, started as its user."""
    if not os.access(AT_SPI_LAUNCHER, os.X_OK):
        raise Skip("at-spi-bus-launcher is not installed (package at-spi2-core, which scripts/test installs)")
    rig.start([AT_SPI_LAUNCHER, "--launch-immediately"], env=session.environment, preexec_fn=as_user(session.user))
    wait_for(lambda: "unix:" in session.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                             "/org/a11y/bus", "org.a11y.Bus.GetAddress"], check=False),
             15, "the accessibility bus")


if __name__ == "__main__":
    sys.exit(main(run))
