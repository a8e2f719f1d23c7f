#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The first open from the tray icon, cold: on one Xvfb with trayer (software scene graph), the app
# is started RUNS times (10), each time a new process with a new profile; 3 s after its icon is in
# the tray the icon is clicked, and the time from the click to the first drawn panel on the screen
# is read from outside (bench_first_open grabs the screen until the panel shows). The real providers
# run in a network namespace of their own, so nothing leaves the machine; `--demo` beside them.
# Run by hand, as root:
#   bench/tray/first_open.sh [build dir]
# PELORIN=path/to/pelorin measures another build; RUNS=n another number of cold starts.
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../../build}")
runs=${RUNS:-10}
app_path=$(realpath "${PELORIN:-$build/src/app/pelorin}")
if [ -z "${PELORIN_BENCH_NETNS:-}" ]; then
    PELORIN_BENCH_NETNS=1 PELORIN=${PELORIN:-} RUNS=$runs exec unshare --net -- "$0" "$build"
fi

. "$(dirname "$0")/x_session.sh"
export XDG_RUNTIME_DIR=$work QT_QUICK_BACKEND=software
dbus-daemon --session --nofork --address="unix:path=$work/bus" 2>/dev/null & pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
trayer --edge top --align right --widthtype request --height 24 --SetDockType true & pids+=($!)
sleep 1

echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$runs"); do
    for mode in real demo; do
        args=(); [ "$mode" = demo ] && args=(--demo)
        ms=$("$build/bench/tray/bench_first_open" "$app_path" 1 "${args[@]}" 2>/dev/null | sed -n 's/^run 1: click to first drawn frame \([0-9.]*\) ms.*/\1/p')
        echo "run $run, $mode providers: ${ms:-not drawn} ms (load $(cut -d' ' -f1 /proc/loadavg))"
        echo "$mode ${ms:-}" >>"$work/times"
    done
done
for mode in real demo; do
    awk -v m="$mode" '$1 == m && $2 != "" {print $2}' "$work/times" | sort -n |
        awk -v m="$mode" '{v[NR] = $1} END {printf "%s providers: click to first drawn frame, median %.1f ms of %d (fastest %.1f, slowest %.1f)\n", m, NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, NR, v[1], v[NR]}'
done
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
