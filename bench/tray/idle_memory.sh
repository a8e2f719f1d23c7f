#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tray app's resident memory against a bare tray, started the same way side by side on one X
# server with a tray (Xvfb + trayer), with the real providers (on a machine without Wi-Fi) in a
# network namespace of their own, so nothing leaves the machine:
#   1. both started; after IDLE_SECONDS (120) with the panel never opened: app / bare tray;
#   2. the panel opened from the tray icon and drawn, then closed;
#   3. AFTER_SECONDS (360) later (past the 5-minute release): app / never-opened figure.
# CPU share of one core of the app over the idle spell beside it. Run by hand, as root:
#   bench/tray/idle_memory.sh [build dir]
# PELORIN=path/to/pelorin measures another build of the app against the same bare tray.
set -euo pipefail
build=$(realpath "${1:-$(dirname "$0")/../../build}")
idle_seconds=${IDLE_SECONDS:-120}
after_seconds=${AFTER_SECONDS:-360}
app_path=$(realpath "${PELORIN:-$build/src/app/pelorin}")
if [ -z "${PELORIN_BENCH_NETNS:-}" ]; then
    PELORIN_BENCH_NETNS=1 PELORIN=${PELORIN:-} exec unshare --net -- "$0" "$build"
fi

. "$(dirname "$0")/x_session.sh"
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=$work
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
dbus-daemon --session --nofork --address="unix:path=$work/bus" 2>/dev/null & pids+=($!)
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/bus
trayer --edge top --align right --widthtype request --height 24 --SetDockType true & pids+=($!)
sleep 1

rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
# The process's own pages (heap, stacks) and the pages of files it maps (libraries, mostly shared).
split_mb() { awk '/RssAnon/ {a = $2} /RssFile/ {f = $2} END {printf "%.1f MB own + %.1f MB of mapped files", a / 1024, f / 1024}' "/proc/$1/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

"$build/bench/tray/bench_bare_tray" & bare=$!; pids+=($bare)
"$app_path" & app=$!; pids+=($app)
sleep 5
ticks_before=$(cpu_ticks "$app")
sleep "$((idle_seconds - 5))"
ticks_after=$(cpu_ticks "$app")
bare_kb=$(rss_kb "$bare"); never_kb=$(rss_kb "$app")
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "after ${idle_seconds} s, panel never opened: pelorin $(mb "$never_kb") MB, bare tray $(mb "$bare_kb") MB," \
     "ratio $(awk -v a="$never_kb" -v b="$bare_kb" 'BEGIN {printf "%.2f", a / b}')"
echo "  pelorin: $(split_mb "$app"); bare tray: $(split_mb "$bare")"
awk -v t=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" -v s=$((idle_seconds - 5)) \
    'BEGIN {printf "idle CPU, panel never opened: %.3f %% of a core over %d s\n", 100 * t / hz / s, s}'

# Opened from the tray icon like a person does; closed by a second click.
icon=
for _ in $(seq 50); do
    for window in $(xdotool search --onlyvisible --class pelorin 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$WIDTH" -lt 64 ] && icon=$window
    done
    [ -n "$icon" ] && break
    sleep 0.1
done
[ -n "$icon" ] || { echo "no tray icon" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 3
open_kb=$(rss_kb "$app")
echo "panel open: pelorin $(mb "$open_kb") MB ($(split_mb "$app"))"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep "$after_seconds"
after_kb=$(rss_kb "$app")
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "${after_seconds} s after closing: pelorin $(mb "$after_kb") MB," \
     "$(awk -v a="$after_kb" -v n="$never_kb" 'BEGIN {printf "%+.1f", (a - n) / 1024}') MB against never opened;" \
     "bare tray $(mb "$(rss_kb "$bare")") MB"
echo "  pelorin: $(split_mb "$app")"
