# SPDX-License-Identifier: MIT
"""Reads a running Pelorin panel the way assistive technology does (AT-SPI).

  panel_reader.py watch-external SECONDS STAY XWD PNG
  panel_reader.py serve

watch-external prints the panel's local and external address each time they
change. It succeeds once the external address has read "Unavailable" beside
a local address for STAY seconds without a "Fetching..." between (the panel
shows "Fetching..." as soon as it has a local address, so "Unavailable"
beside one means a lookup has ended; under emulation the tree may only be
readable after that), and then writes the panel's window, cut from Xvfb's
screen file XWD (-fbdir), as PNG. Fails after SECONDS.

serve answers one request per line on standard input, one line each on
standard output, so that a check asks the running app only when it needs to
know (each start of this reader costs seconds under emulation):

  header SECONDS TEXT  waits until the header card reads TEXT (its network
                       name, " | ", and its channel chip as named: "hwsim-ch1 |
                       Channel: Ch 1"; an empty TEXT takes any reading);
                       answers "shown TIME HEADER" or "timeout HEADER", where
                       HEADER is the last reading
  press SECONDS NAME   clicks the middle of the control of that accessible
                       name as soon as it is on screen and stands still (not
                       a text of that name, such as the control's tooltip);
                       "pressed TIME NAME" or "missing NAME"
  screenshot XWD PNG   the panel's window as PNG; "saved PNG"
  quit

TIME is wall-clock seconds. Each header reading that differs from the one
before goes to standard error with its time, for the check's log.

Run with the system's python3 (python3-pyatspi) on the app's session bus.
"""
import struct
import subprocess
import sys
import time
import zlib

import pyatspi
from gi.repository import Atspi

# A call the app does not answer in time fails instead of stalling the reader (default 25 s).
Atspi.set_timeout(3000, 15000)


def panel():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == "pelorin" and application.childCount:
            return application.getChildAtIndex(0)
    return None


CAPTIONS = ("Local", "External")


def address_fields(frame):
    """The panel's address texts by caption: each is a read-only text named by its caption."""
    found = {}
    pending = [frame]
    while pending:
        node = pending.pop()
        try:
            if node.name in CAPTIONS and node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
                found[node.name] = node
            pending.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:  # the tree changes while it is read, or a call timed out
            continue
    return found


def text_of(node):
    return node.queryText().getText(0, -1)


def watch_external(limit, stay):
    started = time.monotonic()
    fields = {}
    shown = None
    unavailable_since = None
    while time.monotonic() - started < limit:
        if "External" not in fields:  # walk the tree only until the fields are known
            frame = panel()
            fields = address_fields(frame) if frame is not None else {}
            if "External" in fields:
                print(f"{time.monotonic() - started:6.1f} s  panel found", flush=True)
        try:
            pair = (text_of(fields["Local"]), text_of(fields["External"])) if "External" in fields else None
        except Exception:  # gone (the text was replaced) or no answer in time: look again
            fields, pair = {}, None
        if pair is not None and pair != shown:
            shown = pair
            print(f"{time.monotonic() - started:6.1f} s  local {pair[0]}  external {pair[1]}", flush=True)
        local, external = pair if pair else (None, None)
        if external == "Unavailable" and local not in (None, "", "Unavailable"):
            unavailable_since = unavailable_since or time.monotonic()
            if time.monotonic() - unavailable_since >= stay:
                return 0
        elif external is not None:  # None: this read failed
            unavailable_since = None
        time.sleep(0.3)
    return 1


def header_fields(frame):
    """The header card's network name and channel chip: the text just before the band chip, and the chip."""
    names = []
    pending = [frame]
    while pending:  # depth first, in the panel's order
        node = pending.pop()
        try:
            names.append((node, node.name, node.getRole()))
            pending.extend(reversed([node.getChildAtIndex(i) for i in range(node.childCount)]))
        except Exception:
            continue
    band = next((i for i, (_, name, _) in enumerate(names) if name.startswith("Band: ")), None)
    channel = next((node for node, name, _ in names if name.startswith("Channel: ")), None)
    if band is None or channel is None:
        return None
    texts = (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL)
    network = next((node for node, _, role in reversed(names[:band]) if role in texts), None)
    return (network, channel) if network is not None else None


def fresh_name(node):
    """The node's name as the app tells it now. An empty one counts as no answer: libatspi
    returns "" without an error when the app does not answer in time (its main thread is
    busy), and neither the header's network name nor its channel chip is ever empty."""
    Atspi.Accessible.clear_cache(node)
    name = node.name
    if not name:
        raise TimeoutError("no answer")
    return name


class Header:
    """The header card, found once and then read by its two nodes."""

    def __init__(self):
        self.fields = None
        self.state = "not read yet"

    def read(self):
        """The header as "NAME | CHANNEL", or None (with the reason in self.state)."""
        if self.fields is None:
            frame = panel()
            self.fields = header_fields(frame) if frame is not None else None
            if self.fields is None:
                self.state = "no panel" if frame is None else "no header in the panel"
                return None
        try:
            network, channel = (fresh_name(node) for node in self.fields)
        except Exception as error:  # gone, or no answer in time: find the nodes again next time
            self.fields = None
            self.state = f"no answer ({error})"
            return None
        self.state = f"{network} | {channel}"
        return self.state


# Nodes that only show text. A tooltip that repeats a control's name (the panel's icon buttons
# show one while the pointer rests on them) has a label of that name, above the control.
TEXT_ROLES = (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC, pyatspi.ROLE_TEXT, pyatspi.ROLE_TOOL_TIP)


def find_named(frame, name):
    """The control of that name that is on screen: a node with an action that is not a text."""
    pending = [frame]
    while pending:
        node = pending.pop()
        try:
            if (node.name == name and node.getRole() not in TEXT_ROLES
                    and node.getState().contains(pyatspi.STATE_SHOWING) and node.queryAction().nActions > 0):
                return node
            pending.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:  # no action interface, or the tree changed while it was read
            continue
    return None


def press(limit, name):
    """Clicks the middle of the named control, as a person does (xdotool on $DISPLAY): the
    AT-SPI press action did not reach the panel's buttons."""
    deadline = time.monotonic() + limit
    while True:
        frame = panel()
        node = find_named(frame, name) if frame is not None else None
        if node is not None:
            try:
                # Twice, a moment apart: a panel whose layout is still moving is clicked once it stands.
                x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                time.sleep(0.2)
                if (x, y, width, height) != tuple(node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)):
                    width = None
            except Exception:  # replaced while it was read
                x = width = None
            if width:
                subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"],
                               check=True)
                return f"pressed {time.time():.2f} {name}"
        if time.monotonic() > deadline:
            return f"missing {name}"
        time.sleep(0.3)


def screenshot(xwd_path, png_path):
    data = open(xwd_path, "rb").read()
    header = struct.unpack(">25I", data[:100])
    header_size, _version, pixmap_format, _depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    if pixmap_format != 2 or bits_per_pixel != 32:
        raise SystemExit(f"unexpected screen file: format {pixmap_format}, {bits_per_pixel} bits per pixel")
    pixels = data[header_size + 12 * ncolors:]
    left, top, right, bottom = 0, 0, width, height
    frame = panel()
    if frame is not None:
        x, y, w, h = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        left, top = max(0, x), max(0, y)
        right, bottom = min(width, x + w), min(height, y + h)
    # 32-bit pixels, blue first when least significant byte first: reorder a row at a time.
    red, green, blue = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
    rows = bytearray()
    for row in range(top, bottom):
        start = row * bytes_per_line + 4 * left
        line = pixels[start:start + 4 * (right - left)]
        rgb = bytearray(3 * (right - left))
        rgb[0::3], rgb[1::3], rgb[2::3] = line[red::4], line[green::4], line[blue::4]
        rows += b"\0" + rgb  # no filter

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", right - left, bottom - top, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 6)) + chunk(b"IEND", b"")
    open(png_path, "wb").write(png)


def wait_for_header(header, limit, text, seen):
    """Reads the header every quarter second until it contains TEXT; logs each new reading."""
    deadline = time.monotonic() + limit
    while True:
        reading = header.read()
        if header.state != seen[0]:
            seen[0] = header.state
            print(f"{time.time():.2f} {header.state}", file=sys.stderr, flush=True)
        if reading is not None and text in reading:
            return f"shown {time.time():.2f} {reading}"
        if time.monotonic() > deadline:
            return f"timeout {header.state}"
        time.sleep(0.25)


def serve():
    header = Header()
    seen = [None]
    for line in sys.stdin:
        request, _, rest = line.rstrip("\n").partition(" ")
        try:
            if request == "header":
                limit, _, text = rest.partition(" ")
                answer = wait_for_header(header, float(limit), text, seen)
            elif request == "press":
                limit, _, name = rest.partition(" ")
                answer = press(float(limit), name)
            elif request == "screenshot":
                xwd_path, png_path = rest.split(" ")
                screenshot(xwd_path, png_path)
                answer = f"saved {png_path}"
            elif request == "quit":
                return 0
            else:
                answer = f"unknown request {request!r}"
        except Exception as error:  # the check reads the answer; the reader stays
            answer = f"failed {request}: {error}"
        print(answer, flush=True)
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "serve":
        sys.exit(serve())
    if len(sys.argv) != 6 or sys.argv[1] != "watch-external":
        sys.exit(__doc__)
    status = watch_external(float(sys.argv[2]), float(sys.argv[3]))
    screenshot(sys.argv[4], sys.argv[5])
    sys.exit(status)
