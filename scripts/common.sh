# SPDX-License-Identifier: MIT
# Shared by scripts/run and scripts/test: what the build needs, installed when missing.
set -euo pipefail

PELORIN_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
PELORIN_BUILD=${PELORIN_BUILD:-$PELORIN_ROOT/build}

# Everything the build and the app need.
BUILD_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-declarative-dev qt6-websockets-dev qt6-svg-dev
    # lupdate and lrelease, and the CMake functions that run them (qt_add_lupdate, qt_add_lrelease)
    qt6-l10n-tools qt6-tools-dev
    # the exporter's HTTP server (QHttpServer)
    qt6-httpserver-dev
    # the link history's SQLite driver for Qt SQL (loaded as a plugin)
    libqt6sql6-sqlite
    qcoro-qt6-dev libnl-genl-3-dev
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
    qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtquick-shapes
    qml6-module-qtqml-workerscript qml6-module-qttest
    # native windows in a Wayland session; the seat check before Qt connects to the display
    qt6-wayland libwayland-dev
    # the tray popup's window-manager hints and an XEmbed tray's colours, over Qt's own X connection
    libxcb1-dev
)
# What only the tests need (local fixtures, the desktop and kernel rigs).
TEST_PACKAGES=(
    openssl
    # the speed-test benches (bench/speedtest): the raw TLS baseline, the shaped link and its goodput
    libssl-dev iproute2 iperf3
    # the desktop test (tests/desktop/tst_desktop): an X server, an XEmbed tray, input and clipboard tools
    xvfb trayer xdotool xclip
    # the panel's window-manager state read back (xprop)
    x11-utils
    # the accessibility walk (tests/desktop/accessibility_walk.py) and the rig's panel check: the AT-SPI bus and
    # its Python client
    at-spi2-core python3-pyatspi
    dbus-daemon
    # the installed tree (tests/install): desktop-entry and AppStream validators, man page, completion
    desktop-file-utils appstream groff-base bash-completion
    # the exporter's exposition, checked by Prometheus' own promtool (tests/exporter)
    prometheus
    # the settings file's replacement as the kernel sees it (tests/core/tst_settings_folder_sync)
    strace
    # the app under a headless Wayland compositor (tests/desktop/tst_wayland)
    weston
    # the desktops people run (tests/desktop/tst_xfce, tst_sway): XFCE's panel under a small window
    # manager on X11, and sway with waybar's StatusNotifier tray on Wayland, screenshots with grim
    xfce4-panel openbox sway waybar grim
    # keys typed into a Wayland session (the virtual keyboard sway offers; Escape on the panel)
    wtype
    # Chinese glyphs for the fit check and the screenshots (tests/ui), as the package recommends
    fonts-noto-cjk
    # the kernel Wi-Fi rig (tests/rig): qemu, a stock kernel with mac80211_hwsim, APs and a client
    qemu-system-x86 linux-image-amd64 hostapd wpasupplicant iw wireless-regdb busybox-static kmod jq xz-utils zstd
    # the rig's desktop scene: NetworkManager with polkit on a system bus; both run only inside the guest
    network-manager polkitd
)
# The fuzz targets (scripts/fuzz, and the corpus replay of scripts/test): clang with libFuzzer, and
# llvm-symbolizer for readable sanitizer reports.
FUZZ_PACKAGES=(clang libclang-rt-14-dev llvm)

# The second build of scripts/test, with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz build.
PELORIN_SANITIZER_BUILD=${PELORIN_SANITIZER_BUILD:-$PELORIN_ROOT/build-sanitizers}
PELORIN_FUZZ_BUILD=${PELORIN_FUZZ_BUILD:-$PELORIN_ROOT/build-fuzz}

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
    # No service a package brings may start here: NetworkManager, for one, would take over this
    # machine's own network (the rig runs it inside its guest only). A policy-rc.d that refuses
    # every start stands while apt runs, unless the machine has one of its own.
    local refusal=/usr/sbin/policy-rc.d own_refusal=false status=0 managers_before
    managers_before=$(pgrep -x NetworkManager || true)
    if [ ! -e "$refusal" ]; then
        printf '#!/bin/sh\n# Refuses service starts while Pelorin installs packages (scripts/common.sh).\nexit 101\n' > "$refusal"
        chmod 755 "$refusal"
        own_refusal=true
    fi
    apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null \
        || { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; } \
        || status=$?
    [ "$own_refusal" = true ] && rm -f "$refusal"
    stop_new_network_manager "$managers_before"
    return $status
}

# Stops a NetworkManager that the installation started despite the refusal (some other way than
# through policy-rc.d); one that ran before (PIDS) is the machine's own and stays.
stop_new_network_manager() {
    local pid
    for pid in $(pgrep -x NetworkManager || true); do
        grep -qxF "$pid" <<< "$1" && continue
        echo "Stopping NetworkManager (pid $pid): installing packages started it on this machine" >&2
        kill "$pid"
    done
}

# Prints every skip of the last ctest run in a build directory (the main one by default) with its
# reason. ctest shows the output of failed tests only, and a test that skipped a part of itself
# passes: without this, a skip would never reach the log.
report_skips() {
    local log="${1:-$PELORIN_BUILD}/Testing/Temporary/LastTest.log"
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

# ccache keeps rebuilds of the three build directories cheap where it is installed.
compiler_launcher() {
    if command -v ccache >/dev/null; then echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
}

configure_and_build() {
    cmake -S "$PELORIN_ROOT" -B "$PELORIN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(compiler_launcher) >/dev/null
    cmake --build "$PELORIN_BUILD" --parallel "$(nproc)"
}

# The libraries and the unit tests (nothing of the app that no test runs, no benches) under
# AddressSanitizer and UndefinedBehaviorSanitizer, with the compiler Pelorin ships with.
configure_and_build_with_sanitizers() {
    cmake -S "$PELORIN_ROOT" -B "$PELORIN_SANITIZER_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DPELORIN_SANITIZE=ON $(compiler_launcher) >/dev/null
    cmake --build "$PELORIN_SANITIZER_BUILD" --parallel "$(nproc)" --target pelorin_unit_tests
}

# What the sanitizers need at run time: every report fails the test; leaks of the libraries we
# link but do not own are listed in tests/sanitizers/lsan.supp. Qt and OpenSSL are built without
# frame pointers, so allocation stacks are unwound the slow way: the fast one stops inside them, and
# a suppression would then never see the frame it names.
export_sanitizer_options() {
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_stack_use_after_return=0:strict_string_checks=1:check_initialization_order=1:fast_unwind_on_malloc=0:malloc_context_size=16}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PELORIN_ROOT/tests/sanitizers/lsan.supp:print_suppressions=0}
}

build_fuzzers() {
    cmake -S "$PELORIN_ROOT" -B "$PELORIN_FUZZ_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DPELORIN_FUZZ=ON -DBUILD_TESTING=OFF $(compiler_launcher) >/dev/null
    cmake --build "$PELORIN_FUZZ_BUILD" --parallel "$(nproc)" --target pelorin_fuzzers
}

# The names of the fuzz targets, one per fuzz/fuzz_<name>.cpp.
fuzz_targets() {
    local source
    for source in "$PELORIN_ROOT"/fuzz/fuzz_*.cpp; do
        source=${source##*/fuzz_}
        echo "${source%.cpp}"
    done
}

# Runs every input of each target's corpus in fuzz/corpus once: the seeds and every input that
# once broke a parser. Prints one line per target; fails when any input does.
replay_fuzz_corpora() {
    local target status=0
    for target in $(fuzz_targets); do
        local log="$PELORIN_FUZZ_BUILD/replay-$target.log"
        if "$PELORIN_FUZZ_BUILD/fuzz/fuzz_$target" -runs=0 "$PELORIN_ROOT/fuzz/corpus/$target" >"$log" 2>&1; then
            echo "  fuzz_$target: $(ls "$PELORIN_ROOT/fuzz/corpus/$target" | wc -l) inputs replayed"
        else
            echo "  fuzz_$target: FAILED, see $log" >&2
            status=1
        fi
    done
    return $status
}
