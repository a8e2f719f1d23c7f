# SPDX-License-Identifier: MIT
"""What the desktop tests (desktop_xfce.py, desktop_sway.py) share: the background programs of a
session, the installed app, screenshots read as pixels, and the panel read over the accessibility bus.

A tool or package that scripts/test installs but that is missing raises Skip, which the tests turn
into a skip (exit 77) on a developer's machine and a failure under CI=true.
"""
import ctypes
import mmap
import signal
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIPPED = 77
AT_SPI_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class Skip(Exception):
    """A piece of the rig is missing on this machine."""


def is_continuous_integration():
    return os.environ.get("CI") == "true"


def require_tool(tool, package):
    if not shutil.which(tool):
        raise Skip(f"{tool} is not installed (package {package}, which scripts/test installs)")


def wait_for(predicate, timeout, what, interval=0.05):
    """The first truthy value of predicate() within timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


def main(run):
    """Runs `run()` as a test: 0 when it passes, 77 when it skips (1 under CI=true), 1 when it fails."""
    try:
        run()
        print("PASS")
        return 0
    except Skip as reason:
        if is_continuous_integration():
            print(f"FAIL: {reason}")
            return 1
        print(f"SKIP: {reason}")
        return SKIPPED
    except (AssertionError, subprocess.TimeoutExpired) as failure:
        print(f"FAIL: {failure}")
        return 1


def end_with_the_test():
    """In a started program: it gets SIGTERM when the test ends, even when the test is killed."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Rig:
    """The background programs of a test, stopped in reverse order."""

    def __init__(self):
        self.processes = []

    def start(self, arguments, **options):
        options.setdefault("stdout", subprocess.DEVNULL)
        options.setdefault("stderr", subprocess.DEVNULL)
        options.setdefault("preexec_fn", end_with_the_test)
        process = subprocess.Popen(arguments, **options)
        self.processes.append(process)
        return process

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def run_tool(arguments, environment, timeout=20, check=True):
    """A tool's output; its failure fails the test unless `check` is false."""
    result = subprocess.run(arguments, env=environment, capture_output=True, text=True, timeout=timeout)
    if check and result.returncode != 0:
        raise AssertionError(f"{' '.join(arguments)} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


def start_xvfb(rig, folder, size=(1280, 800)):
    """An X server on a free display (-displayfd) that keeps its screen in a file; returns (display, screen file)."""
    require_tool("Xvfb", "xvfb")
    read_end, write_end = os.pipe()
    xvfb = rig.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x24",
                      "-fbdir", folder, "-nolisten", "tcp"], pass_fds=(write_end,))
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    assert number and xvfb.poll() is None, "Xvfb is installed but did not come up"
    return f":{number}", os.path.join(folder, "Xvfb_screen0")


def start_session_bus(rig, folder, environment, config=None):
    """A private D-Bus session bus with its socket in `folder`; returns its address. The services it starts
    (xfconfd, the accessibility bus) run in `environment`: its XDG folders, never the user's."""
    require_tool("dbus-daemon", "dbus-daemon")
    address = f"unix:path={folder}/bus"
    arguments = ["dbus-daemon", "--nofork", f"--address={address}"]
    arguments += [f"--config-file={config}"] if config else ["--session"]
    bus = rig.start(arguments, env=environment)
    wait_for(lambda: os.path.exists(f"{folder}/bus") or bus.poll() is not None, 10, "the session bus")
    assert bus.poll() is None, "the private session bus did not start"
    return address


def start_accessibility_bus(rig, environment):
    """The AT-SPI bus on the session bus of `environment`, so that the app's texts can be read."""
    if not os.access(AT_SPI_LAUNCHER, os.X_OK):
        raise Skip("at-spi-bus-launcher is not installed (package at-spi2-core, which scripts/test installs)")
    rig.start([AT_SPI_LAUNCHER, "--launch-immediately"], env=environment)

    def answers():
        reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                "org.a11y.Bus.GetAddress"], env=environment, capture_output=True, text=True)
        return reply.returncode == 0 and "unix:" in reply.stdout

    wait_for(answers, 15, "the accessibility bus")


def accessible_names(environment, application_name="pelorin", timeout=30, runner=None):
    """The names of everything showing in the application's accessible tree, read by Debian's pyatspi
    in a process of its own (the system's Python, with the session bus of `environment`; `runner`, a
    Popen preexec_fn, may make it another user)."""
    script = r"""
import sys, gi
gi.require_version("Atspi", "2.0")
import pyatspi
def walk(node, names):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
            continue
        names.append(child.name or "")
        walk(child, names)
desktop = pyatspi.Registry.getDesktop(0)
for index in range(desktop.childCount):
    application = desktop.getChildAtIndex(index)
    if application is not None and application.name == sys.argv[1]:
        names = []
        walk(application, names)
        print("\n".join(names))
"""
    if not os.access("/usr/bin/python3", os.X_OK):
        raise Skip("/usr/bin/python3 is not installed (package python3-pyatspi, which scripts/test installs, brings it)")
    result = subprocess.run(["/usr/bin/python3", "-c", script, application_name], env=environment,
                            capture_output=True, text=True, timeout=timeout, preexec_fn=runner)
    if "No module named 'pyatspi'" in result.stderr:
        raise Skip("pyatspi cannot be imported (package python3-pyatspi, which scripts/test installs)")
    return result.stdout.splitlines()


def install_app(build, prefix):
    """The app as a user's desktop finds it: `cmake --install` into `prefix`; returns the executable."""
    require_tool("cmake", "cmake")
    result = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True, text=True)
    assert result.returncode == 0, f"cmake --install failed: {result.stderr}"
    executable = os.path.join(prefix, "bin", "pelorin")
    assert os.access(executable, os.X_OK), f"no executable at {executable}"
    return executable


class Image:
    """Pixels as RGB bytes, row by row."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.rgb[offset:offset + 3])

    def crop(self, x, y, width, height):
        x, y = max(0, x), max(0, y)
        width, height = min(width, self.width - x), min(height, self.height - y)
        rows = [self.rgb[((y + row) * self.width + x) * 3:((y + row) * self.width + x + width) * 3]
                for row in range(height)]
        return Image(width, height, b"".join(rows))

    def scaled(self, factor):
        """Each pixel as a factor-by-factor square, to look at a small icon."""
        rows = []
        for y in range(self.height):
            row = self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
            wide = b"".join(row[x * 3:x * 3 + 3] * factor for x in range(self.width))
            rows.extend([wide] * factor)
        return Image(self.width * factor, self.height * factor, b"".join(rows))

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3] for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

        with open(path, "wb") as file:
            file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                       + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))

    def changed_box(self, other, threshold=24):
        """The smallest (x, y, width, height) holding every pixel that differs from `other`'s; None when none does."""
        left, top, right, bottom = self.width, self.height, -1, -1
        for y in range(self.height):
            start = y * self.width * 3
            mine, theirs = self.rgb[start:start + self.width * 3], other.rgb[start:start + self.width * 3]
            if mine == theirs:
                continue
            for x in range(self.width):
                a, b = mine[x * 3:x * 3 + 3], theirs[x * 3:x * 3 + 3]
                if max(abs(a[0] - b[0]), abs(a[1] - b[1]), abs(a[2] - b[2])) > threshold:
                    left, right, top, bottom = min(left, x), max(right, x), min(top, y), max(bottom, y)
        return None if right < 0 else (left, top, right - left + 1, bottom - top + 1)

    def glyph_box(self):
        """The smallest (x, y, width, height) holding every pixel that differs from the image's most common colour."""
        background = self.most_common_colour()
        return self.changed_box(Image(self.width, self.height, bytes(background) * (self.width * self.height)))

    def most_common_colour(self):
        counts = {}
        for colour in zip(self.rgb[0::3], self.rgb[1::3], self.rgb[2::3]):
            counts[colour] = counts.get(colour, 0) + 1
        return max(counts, key=counts.get)


def read_xwd(path, box=None):
    """The screen Xvfb keeps in an XWD file (-fbdir), or the (x, y, width, height) part of it."""
    with open(path, "rb") as file, mmap.mmap(file.fileno(), 0, access=mmap.ACCESS_READ) as data:
        header = struct.unpack(">25I", data[:100])
        header_size, width, height = header[0], header[4], header[5]
        byte_order, bits_per_pixel, bytes_per_line, colours = header[7], header[11], header[12], header[19]
        assert bits_per_pixel == 32, f"an XWD screen of {bits_per_pixel} bits per pixel"
        start = header_size + 12 * colours
        x, y, w, h = box or (0, 0, width, height)
        x, y = max(0, x), max(0, y)
        w, h = min(w, width - x), min(h, height - y)
        rgb = bytearray(w * h * 3)
        for row in range(h):
            offset = start + (y + row) * bytes_per_line + x * 4
            line = data[offset:offset + w * 4]
            target = row * w * 3
            # LSBFirst: blue, green, red, pad.
            order = (2, 1, 0) if byte_order == 0 else (1, 2, 3)
            rgb[target:target + w * 3:3] = line[order[0]::4]
            rgb[target + 1:target + w * 3:3] = line[order[1]::4]
            rgb[target + 2:target + w * 3:3] = line[order[2]::4]
        return Image(w, h, rgb)


def read_ppm(data):
    """A binary PPM (grim -t ppm) as an image."""
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position) + 1
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    assert fields[0] == b"P6" and fields[3] == b"255", f"not an 8-bit PPM: {fields}"
    width, height = int(fields[1]), int(fields[2])
    return Image(width, height, data[position + 1:position + 1 + width * height * 3])


def relative_luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = colour
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue)


def contrast_ratio(first, second):
    """WCAG 2 contrast ratio: 1 (none) to 21 (black on white)."""
    a, b = relative_luminance(first), relative_luminance(second)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def pixels_standing_out(image, background, ratio=3.0):
    """How many pixels differ from `background` by at least the contrast ratio."""
    cache, count = {}, 0
    for colour in zip(image.rgb[0::3], image.rgb[1::3], image.rgb[2::3]):
        if colour not in cache:
            cache[colour] = contrast_ratio(colour, background) >= ratio
        count += cache[colour]
    return count


def icon_stands_out(standing_out, box):
    """Whether an icon in `box` (x, y, width, height) with that many pixels standing out from its tray by 3:1
    makes a shape one can see: a tenth of its box, and 20 pixels at the least (a 16-pixel glyph of thin strokes
    has some 40)."""
    return standing_out >= max(20, box[2] * box[3] // 10)


def is_drawn_panel(image):
    """True when `image` shows a drawn panel rather than an empty window: text, icons and tiles stand
    out from the mean in at least 1% of the pixels, and give it hundreds of colours."""
    count = image.width * image.height
    if count == 0:
        return False
    reds, greens, blues = image.rgb[0::3], image.rgb[1::3], image.rgb[2::3]
    if len(set(zip(reds, greens, blues))) < 256:
        return False
    mean = (sum(reds) // count, sum(greens) // count, sum(blues) // count)
    standing_out = sum(1 for colour in zip(reds, greens, blues)
                       if max(abs(colour[0] - mean[0]), abs(colour[1] - mean[1]), abs(colour[2] - mean[2])) > 48)
    return standing_out * 100 >= count


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    return ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2


def resident_kilobytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def output_folder():
    """Where the screenshots of a run go: $PELORIN_DESKTOP_SHOTS, else beside the test's working directory."""
    folder = os.environ.get("PELORIN_DESKTOP_SHOTS") or os.path.join(os.getcwd(), "desktop-shots")
    os.makedirs(folder, exist_ok=True)
    return folder


def temporary_folder(prefix):
    return tempfile.mkdtemp(prefix=f"pelorin-{prefix}-{os.getpid()}-")


if __name__ == "__main__":
    print("a module for desktop_xfce.py and desktop_sway.py", file=sys.stderr)
    sys.exit(2)
