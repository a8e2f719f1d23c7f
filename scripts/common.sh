# SPDX-License-Identifier: MIT
# Shared by scripts/run and scripts/test: what the build needs, installed when missing.
set -euo pipefail

PELORIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PELORIN_BUILD=${PELORIN_BUILD:-$PELORIN_ROOT/build}

# Everything the build and the app need.
BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-declarative-dev qt6-websockets-dev qt6-svg-dev qt6-l10n-tools
    qcoro-qt6-dev libnl-genl-3-dev
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
    qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtquick-shapes
    qml6-module-qtqml-workerscript qml6-module-qttest
    # native windows in a Wayland session
    qt6-wayland
)
# What only the tests need (local fixtures, the desktop and kernel rigs).
TEST_PACKAGES=(
    openssl
    # the speed-test benches (bench/speedtest): the raw TLS baseline, the shaped link and its goodput
    libssl-dev iproute2 iperf3
    # the desktop test (tests/app/tst_desktop): an X server, an XEmbed tray, input and clipboard tools
    xvfb trayer xdotool xclip
    # the accessibility walk (tests/app/accessibility_walk.py) and the rig's panel check: the AT-SPI bus and
    # its Python client
    at-spi2-core python3-pyatspi
    dbus-daemon
    # the installed tree (tests/install): desktop-entry and AppStream validators, man page, completion
    desktop-file-utils appstream groff-base bash-completion
    # the app under a headless Wayland compositor (tests/app/tst_wayland)
    weston
    # the kernel Wi-Fi rig (tests/rig): qemu, a stock kernel with mac80211_hwsim, APs and a client
    qemu-system-x86 linux-image-amd64 hostapd wpasupplicant iw wireless-regdb busybox-static kmod jq xz-utils zstd
)

# Installs the packages that are not installed yet; does nothing when all are.
install_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them (as root: apt-get install ${missing[*]}) and run this again." >&2
        exit 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null \
        || { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; }
}

# Prints every skip of the last ctest run with its reason. ctest shows the output of
# failed tests only, and a test that skipped a part of itself passes: without this,
# a skip would never reach the log.
report_skips() {
    local log="$PELORIN_BUILD/Testing/Temporary/LastTest.log"
    [ -r "$log" ] || return 0
    local skips
    skips=$(awk '
        / Test: / { test = $NF }
        /^SKIP   :|^SKIP: |^rig: SKIPPED:/ { print "  " test ": " $0 }
    ' "$log")
    if [ -n "$skips" ]; then
        echo "Skipped, with the reasons the tests gave:"
        echo "$skips"
    else
        echo "Nothing was skipped."
    fi
}

configure_and_build() {
    cmake -S "$PELORIN_ROOT" -B "$PELORIN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$PELORIN_BUILD" --parallel "$(nproc)"
}
