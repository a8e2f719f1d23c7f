# SPDX-License-Identifier: MIT
"""Reads a running Pelorin panel the way assistive technology does (AT-SPI).

  panel_reader.py watch-external SECONDS STAY XWD PNG
  panel_reader.py watch-header SECONDS
  panel_reader.py screenshot XWD PNG
  panel_reader.py press SECONDS NAME...
  panel_reader.py has NAME


Prints the panel's local and external address each time they change. Succeeds
once the external address has read "Unavailable" beside a local address for
STAY seconds without a "Fetching..." between (the panel shows "Fetching..." as
soon as it has a local address, so "Unavailable" beside one means a lookup has
ended; under emulation the tree may only be readable after that), and then
writes the panel's window, cut from Xvfb's screen file XWD (-fbdir), as PNG.
Fails after SECONDS.

watch-header prints a line "<wall-clock seconds> <network name> | <channel>"
each time the header card's network name or channel changes (the channel as
its chip names it, "Channel: Ch 36"), for SECONDS; a check reads the lines
while it changes the network under the app. screenshot writes the panel's
window as watch-external does at its end. press clicks the controls of
those accessible names one after the other, in the middle of each, as soon as
it is there (within SECONDS); has succeeds when a control of
that name is there now.

Run with the system's python3 (python3-pyatspi) on the app's session bus.
"""
import struct
import subprocess
import sys
import time
import zlib

import pyatspi
from gi.repository import Atspi

# A call the app does not answer in time fails instead of stalling the watch (default 25 s).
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
    Atspi.Accessible.clear_cache(node)
    return node.name


def watch_header(limit):
    started = time.monotonic()
    fields = None
    shown = None
    reported = None
    while time.monotonic() - started < limit:
        if fields is None:
            frame = panel()
            fields = header_fields(frame) if frame is not None else None
            state = "no panel" if frame is None else "no header in the panel" if fields is None else "header found"
            if state != reported:  # why nothing is printed yet, for the check's log
                reported = state
                print(f"{time.monotonic() - started:6.1f} s  {state}", file=sys.stderr, flush=True)
        try:
            pair = tuple(fresh_name(node) for node in fields) if fields else None
        except Exception:  # the tree changed or a call timed out: find the fields again
            fields, pair = None, None
        if pair is not None and pair != shown:
            shown = pair
            print(f"{time.time():.2f} {pair[0]} | {pair[1]}", flush=True)
        time.sleep(0.2)
    return 0


def find_named(frame, name):
    pending = [frame]
    while pending:
        node = pending.pop()
        try:
            if node.name == name and node.queryAction().nActions > 0:
                return node
            pending.extend(node.getChildAtIndex(i) for i in range(node.childCount))
        except Exception:  # no action interface, or the tree changed while it was read
            continue
    return None


def press(limit, names):
    started = time.monotonic()
    for name in names:
        while True:
            frame = panel()
            node = find_named(frame, name) if frame is not None else None
            if node is not None:
                # A click in the middle of the control, as a person makes it (xdotool on $DISPLAY).
                x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"],
                               check=True)
                print(f"{time.time():.2f} pressed {name} at {x + width // 2},{y + height // 2}", flush=True)
                time.sleep(0.5)
                break
            if time.monotonic() - started > limit:
                print(f"no control named {name!r}", flush=True)
                return 1
            time.sleep(0.3)
    return 0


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


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "watch-header":
        sys.exit(watch_header(float(sys.argv[2])))
    if len(sys.argv) > 3 and sys.argv[1] == "press":
        sys.exit(press(float(sys.argv[2]), sys.argv[3:]))
    if len(sys.argv) == 3 and sys.argv[1] == "has":
        frame = panel()
        sys.exit(0 if frame is not None and find_named(frame, sys.argv[2]) is not None else 1)
    if len(sys.argv) == 4 and sys.argv[1] == "screenshot":
        sys.exit(screenshot(sys.argv[2], sys.argv[3]))
    if len(sys.argv) != 6 or sys.argv[1] != "watch-external":
        sys.exit(__doc__)
    status = watch_external(float(sys.argv[2]), float(sys.argv[3]))
    screenshot(sys.argv[4], sys.argv[5])
    sys.exit(status)
