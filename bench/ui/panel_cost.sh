#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the running tray app costs on an X server (Xvfb + trayer): resident memory and CPU share
# with the panel hidden for 60 s and open for 60 s at the 2.5 s polling interval, for the software
# scene graph and for OpenGL; and the time from start until the panel shows its first sample
# (without a tray the panel opens at start). Run by hand:
#   bench/ui/panel_cost.sh [path/to/pelorin] [seconds]
# OPEN_KEYS are pressed once the panel is open, for another tab: OPEN_KEYS=Left measures it on
# Channel Traffic (Left wraps round from the first tab to the last).
set -euo pipefail
app=${1:-$(dirname "$0")/../../build/src/app/pelorin}
seconds=${2:-60}
display=:$((200 + $$ % 300))
work=$(mktemp -d)
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp & pids+=($!)
export DISPLAY=$display XDG_CONFIG_HOME=$work
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_mb() { awk '/VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
# CPU share of one core over `seconds`, in percent.
cpu_share() {
    local pid=$1 before after hz
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks "$pid"); sleep "$seconds"; after=$(cpu_ticks "$pid")
    awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * t / hz / s}'
}

measure_backend() {
    local name=$1; shift
    trayer --edge top --align right --widthtype request --height 24 --SetDockType true & local tray=$!
    pids+=($tray); sleep 1
    env "$@" "$app" --demo & local pid=$!
    pids+=($pid); sleep 5
    local hidden_cpu hidden_rss open_cpu open_rss icon
    hidden_cpu=$(cpu_share "$pid"); hidden_rss=$(rss_mb "$pid")
    icon=$(xdotool search --onlyvisible --class pelorin | head -1)
    eval "$(xdotool getwindowgeometry --shell "$icon")"
    xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
    sleep 2
    if [ -n "${OPEN_KEYS:-}" ]; then
        local window panel=
        for window in $(xdotool search --onlyvisible --class pelorin); do
            eval "$(xdotool getwindowgeometry --shell "$window")"
            [ "$WIDTH" = 440 ] && panel=$window
        done
        xdotool windowfocus --sync "$panel" key $OPEN_KEYS; sleep 1
    fi
    open_cpu=$(cpu_share "$pid"); open_rss=$(rss_mb "$pid")
    echo "$name: hidden ${hidden_cpu}% CPU, ${hidden_rss} MB RSS; open ${open_cpu}% CPU, ${open_rss} MB RSS"
    kill "$pid" "$tray"; wait "$pid" "$tray" 2>/dev/null || true
}

first_sample_ms() {
    local start pid
    start=$(date +%s%N)
    "$app" "$@" & pid=$!
    until xdotool search --onlyvisible --class pelorin >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "pelorin $* did not start" >&2; return 1; }
        sleep 0.02
    done
    echo "first sample on screen ($*): $(( ($(date +%s%N) - start) / 1000000 )) ms"
    kill "$pid"; wait "$pid" 2>/dev/null || true
}

first_sample_ms --demo
first_sample_ms
measure_backend "software scene graph" QT_QUICK_BACKEND=software
measure_backend "OpenGL" QSG_RHI_BACKEND=opengl
